#pragma once
// The program's configuration (platform/Config.h), assembled in order:
// <assets>/config/defaults.json, the user's config file if there is one
// ($XDG_CONFIG_HOME/dressloft/config.json, else
// ~/.config/dressloft/config.json), --config FILE, then each --set.

#include <filesystem>

#include "app/Options.h"
#include "platform/Config.h"

namespace dl {

std::filesystem::path UserConfigFile();
Result<Config> LoadAppConfig(const Options& options);

}  // namespace dl
