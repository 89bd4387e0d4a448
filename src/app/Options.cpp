#include "app/Options.h"

#include <charconv>
#include <cstdlib>

#include "platform/SettingsStore.h"

namespace dl {
namespace fs = std::filesystem;

const char* const USAGE =
    "usage: dressloft [--scene NAME] [--frames N] [--fixed-dt SECONDS] [--assets DIR] "
    "[--data-dir DIR]\n"
    "       dressloft [--assets DIR] skin convert IN OUT | flatten IN OUT | face IN OUT | info IN";

static fs::path EnvPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? fs::path(v) : fs::path();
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
            o.skinArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (i + 1 >= args.size()) return Error{a + ": unknown option or missing value"};
        const std::string& v = args[++i];
        if (a == "--assets") {
            o.assetsDir = v;
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--scene") {
            o.scene = v;
        } else if (a == "--frames") {
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
            if (ec != std::errc() || p != v.data() + v.size() || o.frames < 0)
                return Error{"--frames: expected a whole number, got '" + v + "'"};
        } else if (a == "--fixed-dt") {
            char* end = nullptr;
            o.fixedDt = std::strtof(v.c_str(), &end);
            if (end != v.c_str() + v.size() || !(o.fixedDt > 0 && o.fixedDt <= 1))
                return Error{"--fixed-dt: expected seconds between 0 and 1, got '" + v + "'"};
        } else {
            return Error{a + ": unknown option"};
        }
    }
    return o;
}

}  // namespace dl
