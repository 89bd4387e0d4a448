/*
 * Builds the configuration by laying overrides over a defaults file, and works out the folders the
 * services use. LoadAppConfig stops at the first source that cannot be read or merged and returns
 * its error. The folder functions take the first candidate that is set, without checking here that
 * the folder exists.
 */
#include "app/AppConfig.h"

#include <cstdlib>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/desktop/DesktopGallery.h"

namespace dl {
namespace fs = std::filesystem;

// A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask. With no usable
// variable the result is an empty path, which LoadAppConfig takes as no user file.
fs::path UserConfigFile() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return fs::path(xdg) / "dressloft" / "config.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "dressloft" / "config.json";
    return {};
}

// $<xdgVar>/<name>, else ~/<fallback>/<name>; a relative <name> without
// either.
static fs::path XdgFolder(const char* xdgVar, const char* fallback, const char* name) {
    const char* xdg = std::getenv(xdgVar);
    if (xdg && *xdg == '/') return fs::path(xdg) / name;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / fallback / name;
    return fs::path(name);
}

fs::path StorageRoot(const Options& options, const Config& config) {
    if (options.storageRoot) return *options.storageRoot;
    if (auto configured = config.GetString("storage_root"); !configured.empty()) return configured;
    return XdgFolder("XDG_DATA_HOME", ".local/share", "mcpelauncher");
}

fs::path PicturesDir(const Options& options, const Config& config, Log& log) {
    if (options.picturesDir) return *options.picturesDir;
    if (auto configured = config.GetString("pictures_dir"); !configured.empty()) return configured;
    return DefaultPicturesDir(log);
}

fs::path CacheDir() { return XdgFolder("XDG_CACHE_HOME", ".cache", "dressloft"); }

static std::map<std::string, IntRange> Ranges() {
    std::map<std::string, IntRange> ranges;
    for (const std::string placement : {"banner", "welcome", "save", "exit", "video"}) {
        ranges["house_ads_" + placement + "_fill"] = {0, 100};
        ranges["house_ads_" + placement + "_latency_ms"] = {0, 60000};
    }
    return ranges;
}

static Result<nlohmann::json> ReadJsonFile(const fs::path& file) {
    auto bytes = ReadFileBytes(file, 1u << 20);
    if (!bytes) return bytes.error();
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value
    // and becomes an Error below.
    auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (j.is_discarded()) return Error{file.string() + ": not valid JSON"};
    return j;
}

Result<Config> LoadAppConfig(const Options& options) {
    const fs::path defaultsFile = options.assetsDir / "config" / "defaults.json";
    auto defaults = ReadJsonFile(defaultsFile);
    if (!defaults) return defaults.error();
    auto config = Config::FromDefaults(defaults.value(), defaultsFile.string(), Ranges());
    if (!config) return config;

    std::vector<fs::path> files;
    const fs::path user = UserConfigFile();
    std::error_code ec;
    // The user's file is optional: it is skipped when absent or when the check itself fails. The
    // --config file is added unchecked, so one that cannot be read ends the load with an error.
    if (!user.empty() && fs::exists(user, ec)) files.push_back(user);
    if (options.config) files.push_back(*options.config);
    for (const fs::path& f : files) {
        auto overrides = ReadJsonFile(f);
        if (!overrides) return overrides.error();
        if (auto st = config->Merge(overrides.value(), f.string()); !st) return st.error();
    }
    // These come last, so they act on the values the files have left.
    for (const std::string& s : options.sets) {
        if (auto st = config->Set(s); !st) return st.error();
    }
    return config;
}

}  // namespace dl
