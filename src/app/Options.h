#pragma once
// Command-line options of the program.
//
//   dressloft [--scene NAME] [--window WxH] [--headless] [--no-draw]
//             [--script FILE] [--fixed-dt SECONDS] [--seed N]
//             [--assets DIR] [--data-dir DIR] [--config FILE] [--set KEY=VALUE]…
//             [--storage-root DIR] [--pictures-dir DIR] [--ads none|all] [SKIN.png]
//   dressloft [--assets DIR] skin …            (SkinCommands.h)
//
// SKIN.png, the one word that is not an option, is a skin file the skin
// view opens once the main scene has started.
// --headless draws offscreen (no display, no audio device needed) with a
// fixed time step (--fixed-dt, MIN_FIXED_DT to MAX_FIXED_DT seconds, so a
// scripted wait stays a bounded number of frames); --no-draw runs the logic
// alone, without GL. A script (Script.h) drives either, or the window. The
// assets folder defaults to "assets" beside the executable (or
// $DRESSLOFT_ASSETS); the data folder to $DRESSLOFT_DATA_DIR, else the
// user's data folder (SettingsStore.h).
// --storage-root and --pictures-dir override the config keys "storage_root"
// (where the Minecraft folder is searched) and "pictures_dir" (the gallery's
// Pictures folder); AppConfig.h has the defaults. --ads none makes every ad
// load fail and no video ready (each ad gate takes its path without an ad);
// --ads all fills every load at once and keeps a video ready; without it
// the house ads follow their config keys.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Result.h"

namespace dl {

inline constexpr float MIN_FIXED_DT = 0.001f;
inline constexpr float MAX_FIXED_DT = 1.0f;

struct Options {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    std::string scene = "Welcome";
    glm::ivec2 window{540, 960};
    bool headless = false;
    bool noDraw = false;
    std::optional<std::filesystem::path> script;
    float fixedDt = 1.0f / 60.0f;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> config;
    std::vector<std::string> sets;  // KEY=VALUE, in order
    std::optional<std::filesystem::path> storageRoot;
    std::optional<std::filesystem::path> picturesDir;
    enum class AdFill { Config, None, All };
    AdFill ads = AdFill::Config;
    std::optional<std::string> skinFile;
    bool help = false;
    std::vector<std::string> skinArgs;  // words after "skin"; empty otherwise
    bool skinCommand = false;
};

// `args` excludes the program name; `exe` is the program's path.
Result<Options> ParseOptions(const std::vector<std::string>& args, const std::filesystem::path& exe);

extern const char* const USAGE;

}  // namespace dl
