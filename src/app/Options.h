#pragma once
// Command-line options of the program.
//
//   dressloft [--scene NAME] [--frames N] [--fixed-dt SECONDS]
//             [--assets DIR] [--data-dir DIR]
//   dressloft [--assets DIR] skin …            (SkinCommands.h)
//
// The assets folder defaults to "assets" beside the executable (or
// $DRESSLOFT_ASSETS); the data folder to $DRESSLOFT_DATA_DIR, else the
// user's data folder (SettingsStore.h).

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace dl {

struct Options {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    std::string scene = "Figures";
    long frames = 60;
    float fixedDt = 1.0f / 60.0f;
    bool help = false;
    std::vector<std::string> skinArgs;  // words after "skin"; empty otherwise
    bool skinCommand = false;
};

// `args` excludes the program name; `exe` is the program's path.
Result<Options> ParseOptions(const std::vector<std::string>& args, const std::filesystem::path& exe);

extern const char* const USAGE;

}  // namespace dl
