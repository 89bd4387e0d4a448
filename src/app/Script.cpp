/*
 * Turns script text into a list of commands, line by line, and checks verbs, argument counts and
 * number ranges before anything runs. A line is split into words for the checks, but the verbs
 * that carry free text go back to the raw line, since splitting would lose the blanks inside the
 * text. The first bad line ends the parse with its number and the commands gathered so far are
 * dropped. The handlers later rely on these checks: they index args and cast numbers without
 * testing them again.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace dl {
namespace {

// The blanks that separate words: everything `>>` skips in the C locale.
constexpr const char* kBlanks = " \t\n\v\f\r";

// Upper bounds, so that every count and coordinate fits the integer or float
// that runs it.
constexpr double kMaxSeconds = 86400;          // a day
constexpr double kMaxFrames = 10'000'000;      // about 46 hours at 60 frames a second
constexpr double kMaxPixel = 1'000'000;        // window pixels, either sign
constexpr double kMaxWhole = 2147483647;       // slots and handler arguments are ints

// Succeeds only when strtod uses up the whole word, so "5s" fails while "1e3" gives 1000. The
// empty word needs its own test: strtod would stop at its start, which is also its end, and it
// would pass as 0. The finite test turns away "inf", "nan" and values too large for a double.
bool ParseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// Leaves `out` as it was on failure. The range is checked on the double, before the value is
// narrowed to float.
bool ParsePixel(const std::string& word, float& out) {
    double v = 0;
    if (!ParseNumber(word, v) || std::fabs(v) > kMaxPixel) return false;
    out = static_cast<float>(v);
    return true;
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
    // Skipped lines are counted too, so the number in an error is the one a text editor shows.
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        // getline strips only the '\n'. With CRLF line ends the '\r' left over would otherwise
        // become part of the text of type and drop, which keep their trailing blanks.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Finding a non-blank character here guarantees that Words returns at least one word,
        // which the read of w[0] below needs. That is why kBlanks has to match what `>>` skips. A
        // '#' starts a comment even when the line is indented.
        const auto first = raw.find_first_not_of(kBlanks);
        if (first == std::string::npos || raw[first] == '#') continue;
        auto fail = [lineNo](const std::string& why) {
            return Error{"line " + std::to_string(lineNo) + ": " + why};
        };

        ScriptCommand c;
        c.line = lineNo;
        const std::vector<std::string> w = Words(raw);
        c.verb = w[0];
        // The number of words after the verb.
        const std::size_t n = w.size() - 1;
        if (c.verb == "type" || c.verb == "drop") {
            // The text is the rest of the line after one run of blanks.
            std::string rest = raw.substr(first + c.verb.size());
            // When only blanks follow the verb, the search gives npos and erase removes
            // everything, which leads to the error below. Otherwise inner and trailing blanks
            // stay: "type  a  b " gives "a  b ".
            rest.erase(0, rest.find_first_not_of(kBlanks));
            if (rest.empty()) return fail(c.verb == "type" ? "type needs some text" : "drop needs a file path");
            c.args.push_back(rest);
        } else if (c.verb == "wait-for") {
            // The text is everything between the verb and the last word.
            std::string rest = raw.substr(first + 8);
            // For "wait-for Buy now 5" the rest is " Buy now 5": `end` is 9, the '5', and
            // `lastStart` is 8, the blank before it. The number is read from between them and the
            // label is what comes before, "Buy now".
            const auto end = rest.find_last_not_of(kBlanks);
            const auto lastStart = end == std::string::npos ? std::string::npos
                                                            : rest.find_last_of(kBlanks, end);
            // Two words at least are required, so a label is there: "wait-for 5" has a last word
            // but no text to wait for. The npos test must come before the substr that uses
            // `lastStart`.
            if (n < 2 || lastStart == std::string::npos ||
                !ParseNumber(rest.substr(lastStart + 1, end - lastStart), c.number) || c.number <= 0 ||
                c.number > kMaxSeconds) {
                return fail("wait-for needs a text and a time-out in seconds above 0, at most 86400");
            }
            std::string label = rest.substr(0, lastStart);
            // Only the ends are trimmed. Blanks inside the label stay as written, because the
            // label is compared exactly with the text on screen.
            label.erase(0, label.find_first_not_of(kBlanks));
            label.erase(label.find_last_not_of(kBlanks) + 1);
            c.args.push_back(label);
        } else if (c.verb == "wait" || c.verb == "wait-real") {
            if (n != 1 || !ParseNumber(w[1], c.number) || c.number < 0 || c.number > kMaxSeconds)
                return fail(c.verb + " needs one number of seconds from 0 to 86400");
        } else if (c.verb == "frames") {
            // A fraction is an error, not rounded: "frames 2.5" fails, since floor gives 2.
            if (n != 1 || !ParseNumber(w[1], c.number) || c.number < 0 || c.number > kMaxFrames ||
                c.number != std::floor(c.number)) {
                return fail("frames needs a whole number from 0 to 10000000");
            }
        } else if (c.verb == "click") {
            if (n != 2 || !ParsePixel(w[1], c.x) || !ParsePixel(w[2], c.y))
                return fail("click needs X and Y in window pixels (at most 1000000 either way)");
        } else if (c.verb == "drag") {
            if (n != 4 || !ParsePixel(w[1], c.x) || !ParsePixel(w[2], c.y) || !ParsePixel(w[3], c.x2) ||
                !ParsePixel(w[4], c.y2)) {
                return fail("drag needs X1 Y1 X2 Y2 in window pixels (at most 1000000 either way)");
            }
        } else if (c.verb == "click-handler" || c.verb == "hold-handler" ||
                   c.verb == "release-handler") {
            // Stays 0 when no argument is given. The number alone thus cannot tell "click-handler
            // NAME" from "click-handler NAME 0"; the length of args does, 1 against 2.
            double argument = 0;
            if (n < 1 || n > 2 ||
                (n == 2 && (!ParseNumber(w[2], argument) || argument != std::floor(argument) ||
                            std::fabs(argument) > kMaxWhole))) {
                return fail(c.verb + " needs a handler name and an optional whole-number argument");
            }
            // Keeps the argument as the word that was typed, beside its value in `number`, so that
            // messages can quote it.
            c.args.assign(w.begin() + 1, w.end());
            c.number = argument;
        } else if (c.verb == "screenshot" || c.verb == "dump") {
            if (n != 1) return fail(c.verb + " needs one argument");
            c.args.push_back(w[1]);
        } else if (c.verb == "tap-figure") {
            if (n != 1 || !ParseNumber(w[1], c.number) || c.number < 0 || c.number > kMaxWhole ||
                c.number != std::floor(c.number)) {
                return fail("tap-figure needs a slot number from 0 to 2147483647");
            }
        } else if (c.verb == "ad") {
            // The handler takes whatever is not close, finish or skip as a failed video, so this
            // list is what keeps misspelt words out.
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
