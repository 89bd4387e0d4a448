#pragma once
// The program's configuration (platform/Config.h), assembled in order:
// <assets>/config/defaults.json, the user's config file if there is one
// ($XDG_CONFIG_HOME/dressloft/config.json, else
// ~/.config/dressloft/config.json), --config FILE, then each --set.
// House-ads keys have ranges: house_ads_<placement>_fill 0 to 100 (percent),
// house_ads_<placement>_latency_ms 0 to 60000.

#include <filesystem>

#include "app/Options.h"
#include "platform/Config.h"

namespace dl {

class Log;

std::filesystem::path UserConfigFile();
Result<Config> LoadAppConfig(const Options& options);

// The folders of the device services, each from its option, else its config
// key, else the desktop's default:
// - storage root (the Linux Bedrock launcher's data root, whose
//   games/com.mojang/minecraftpe holds the game's data): --storage-root,
//   "storage_root", $XDG_DATA_HOME/mcpelauncher, ~/.local/share/mcpelauncher;
// - Pictures: --pictures-dir, "pictures_dir", `xdg-user-dir PICTURES`,
//   ~/Pictures;
// - cache (no option): $XDG_CACHE_HOME/dressloft, ~/.cache/dressloft.
std::filesystem::path StorageRoot(const Options& options, const Config& config);
std::filesystem::path PicturesDir(const Options& options, const Config& config, Log& log);
std::filesystem::path CacheDir();

}  // namespace dl
