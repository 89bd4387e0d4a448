/*
 * Fills an Options from the environment and then from the words of the command line, in one pass
 * from left to right that stops at the first error. Flags without a value are matched first, then
 * bare words, and whatever remains must be followed by a value. A repeated option overwrites its
 * earlier value, except that --set collects them all in order.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

#include "platform/SettingsStore.h"

namespace dl {
namespace fs = std::filesystem;

const char* const USAGE =
    "usage: dressloft [--scene NAME] [--window WxH] [--headless] [--no-draw] [--script FILE]\n"
    "                 [--fixed-dt SECONDS] [--seed N] [--assets DIR] [--data-dir DIR]\n"
    "                 [--config FILE] [--set KEY=VALUE]... [--storage-root DIR] [--pictures-dir DIR]\n"
    "                 [--ads none|all] [SKIN.png]\n"
    "       dressloft [--assets DIR] skin convert IN OUT | flatten IN OUT | face IN OUT | info IN\n"
    "                 | pack [--slim|--classic] OUT IN...";

// An unset variable and an empty one both give an empty path, which the caller takes as a cue for
// its default.
static fs::path EnvPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? fs::path(v) : fs::path();
}

// Succeeds when the number uses up the whole string: "12" passes, while "12x", "" and a value too
// large for T fail.
template <class T>
static bool ParseWhole(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

Result<Options> ParseOptions(const std::vector<std::string>& args, const fs::path& exe) {
    Options o;
    o.assetsDir = EnvPath("DRESSLOFT_ASSETS");
    if (o.assetsDir.empty()) o.assetsDir = fs::absolute(exe).parent_path() / "assets";
    o.dataDir = EnvPath("DRESSLOFT_DATA_DIR");
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "skin") {
            o.skinCommand = true;
            // Everything after this word belongs to the skin command and is not checked here.
            // Options before it have already taken effect.
            o.skinArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (a == "--help" || a == "-h") {
            // Parsing goes on after a help flag, so a bad word later on still gives an error.
            o.help = true;
            continue;
        }
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--no-draw") {
            o.noDraw = true;
            continue;
        }
        if (!a.starts_with("-")) {
            if (o.skinFile) return Error{a + ": one skin file at most (" + *o.skinFile + " is the first)"};
            o.skinFile = a;
            continue;
        }
        // The last word has no value after it, so a misspelt option and a forgotten value end in
        // the same message.
        if (i + 1 >= args.size()) return Error{a + ": unknown option or missing value"};
        // The next word is taken as the value whatever it looks like, even if it starts with a
        // dash or is "skin".
        const std::string& v = args[++i];
        if (a == "--assets") {
            o.assetsDir = v;
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--scene") {
            o.scene = v;
        } else if (a == "--config") {
            o.config = fs::path(v);
        } else if (a == "--storage-root") {
            o.storageRoot = fs::path(v);
        } else if (a == "--pictures-dir") {
            o.picturesDir = fs::path(v);
        } else if (a == "--ads") {
            if (v == "none") {
                o.ads = Options::AdFill::None;
            } else if (v == "all") {
                o.ads = Options::AdFill::All;
            } else {
                return Error{"--ads: expected none or all, got '" + v + "'"};
            }
        } else if (a == "--set") {
            o.sets.push_back(v);
        } else if (a == "--script") {
            o.script = fs::path(v);
        } else if (a == "--window") {
            const auto x = v.find('x');
            // "540x960" splits at the first x into 540 and 960. The test for a missing x must come
            // first, because the substr calls rely on its position.
            if (x == std::string::npos || !ParseWhole(v.substr(0, x), o.window.x) ||
                !ParseWhole(v.substr(x + 1), o.window.y) || o.window.x < 64 || o.window.y < 64 ||
                o.window.x > 8192 || o.window.y > 8192) {
                return Error{"--window: expected WIDTHxHEIGHT (64 to 8192), got '" + v + "'"};
            }
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseWhole(v, seed)) return Error{"--seed: expected a whole number, got '" + v + "'"};
            o.seed = seed;
        } else if (a == "--fixed-dt") {
            char* end = nullptr;
            o.fixedDt = std::strtof(v.c_str(), &end);
            // An empty value passes the end check but reads as 0, which the range rejects. Writing
            // the range as a negated test also turns away NaN, which fails every comparison.
            if (end != v.c_str() + v.size() || !(o.fixedDt >= MIN_FIXED_DT && o.fixedDt <= MAX_FIXED_DT))
                return Error{"--fixed-dt: expected seconds from 0.001 to 1, got '" + v + "'"};
        } else {
            return Error{a + ": unknown option"};
        }
    }
    return o;
}

}  // namespace dl
