#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace dl {
namespace {

bool ParseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

Result<std::vector<ScriptCommand>> ParseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        auto fail = [lineNo](const std::string& why) {
            return Error{"line " + std::to_string(lineNo) + ": " + why};
        };

        ScriptCommand c;
        c.line = lineNo;
        const std::vector<std::string> w = Words(raw);
        c.verb = w[0];
        const std::size_t n = w.size() - 1;
        if (c.verb == "type") {
            // The text is the rest of the line after one run of blanks.
            std::string rest = raw.substr(first + 4);
            rest.erase(0, rest.find_first_not_of(" \t"));
            if (rest.empty()) return fail("type needs some text");
            c.args.push_back(rest);
        } else if (c.verb == "wait-for") {
            // The text is everything between the verb and the last word.
            std::string rest = raw.substr(first + 8);
            const auto end = rest.find_last_not_of(" \t");
            const auto lastStart = end == std::string::npos ? std::string::npos
                                                            : rest.find_last_of(" \t", end);
            if (n < 2 || lastStart == std::string::npos ||
                !ParseNumber(rest.substr(lastStart + 1, end - lastStart), c.number) || c.number <= 0) {
                return fail("wait-for needs a text and a time-out in seconds above 0");
            }
            std::string label = rest.substr(0, lastStart);
            label.erase(0, label.find_first_not_of(" \t"));
            label.erase(label.find_last_not_of(" \t") + 1);
            c.args.push_back(label);
        } else if (c.verb == "wait" || c.verb == "frames" || c.verb == "wait-real") {
            if (n != 1 || !ParseNumber(w[1], c.number) || c.number < 0)
                return fail(c.verb + " needs one number of at least 0");
            if (c.verb == "frames" && c.number != std::floor(c.number))
                return fail("frames needs a whole number");
        } else if (c.verb == "click") {
            double x = 0, y = 0;
            if (n != 2 || !ParseNumber(w[1], x) || !ParseNumber(w[2], y))
                return fail("click needs X and Y in window pixels");
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (c.verb == "drag") {
            double v[4] = {};
            if (n != 4 || !ParseNumber(w[1], v[0]) || !ParseNumber(w[2], v[1]) ||
                !ParseNumber(w[3], v[2]) || !ParseNumber(w[4], v[3])) {
                return fail("drag needs X1 Y1 X2 Y2 in window pixels");
            }
            c.x = static_cast<float>(v[0]);
            c.y = static_cast<float>(v[1]);
            c.x2 = static_cast<float>(v[2]);
            c.y2 = static_cast<float>(v[3]);
        } else if (c.verb == "click-handler" || c.verb == "hold-handler" ||
                   c.verb == "release-handler") {
            double argument = 0;
            if (n < 1 || n > 2 ||
                (n == 2 && (!ParseNumber(w[2], argument) || argument != std::floor(argument) ||
                            std::fabs(argument) > 2147483647.0))) {
                return fail(c.verb + " needs a handler name and an optional whole-number argument");
            }
            c.args.assign(w.begin() + 1, w.end());
            c.number = argument;
        } else if (c.verb == "screenshot" || c.verb == "dump") {
            if (n != 1) return fail(c.verb + " needs one argument");
            c.args.push_back(w[1]);
        } else if (c.verb == "tap-figure") {
            if (n != 1 || !ParseNumber(w[1], c.number) || c.number < 0 ||
                c.number != std::floor(c.number)) {
                return fail("tap-figure needs a slot number of at least 0");
            }
        } else if (c.verb == "ad") {
            if (n != 1 || (w[1] != "close" && w[1] != "finish" && w[1] != "skip" && w[1] != "fail"))
                return fail("ad takes one of close, finish, skip, fail");
            c.args.push_back(w[1]);
        } else if (c.verb == "key") {
            if (n != 1 || w[1] != "back") return fail("key takes one key name: back");
            c.args.push_back(w[1]);
        } else {
            return fail("unknown command '" + c.verb + "'");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace dl
