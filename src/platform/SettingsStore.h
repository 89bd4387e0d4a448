#pragma once
// SettingsStore: the app's persistent key-value store. Each key holds either
// an int or a UTF-8 string; setting a key replaces whatever it held.
//
// Disk: the constructor removes the temporary files of saves that a killed
// run left unfinished (one log line), then reads the file once. Nothing is
// written until Save(), which writes the whole store with WriteFileAtomic
// (readers see the old file or the new one), creating the parent folder if
// needed. A failed Save is an Error; the values in memory are kept, so a
// later Save can retry.
//
// The file is a JSON object whose values are integers or strings.
//  - Missing file: the store starts empty, silently.
//  - Corrupt file (not JSON, not an object, too large): it is renamed to
//    "<file>.corrupt-<unix time>" (with "-1", "-2"... added rather than
//    overwrite an earlier one), one log line names both paths, and the store
//    starts empty. Apart from the unfinished saves, this is the only change
//    the constructor makes on disk.
//  - A valid object with some entries of another type (bool, float, null,
//    array, object, integer outside int's range): those entries are dropped
//    with one log line naming them, the rest are kept. The file is left as it
//    is; the next Save writes it without the dropped entries.
//  - A file that exists but cannot be read (a folder, an I/O error): one log
//    line, the store starts empty, the file is left alone.
// Strings that are not valid UTF-8 are saved with U+FFFD in place of the
// bad bytes.
//
// Threads: not thread-safe; main thread only.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/Result.h"

namespace dl {

class SettingsStore {
public:
    using Value = std::variant<int, std::string>;

    SettingsStore(std::filesystem::path file, Log& log);

    const std::filesystem::path& file() const { return file_; }

    // A missing key, or one holding the other type, yields the default.
    int GetInt(std::string_view key, int defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);  // no-op for a missing key

    Status Save();
    // Whether a change was made since the last successful Save(); the
    // program saves such changes when it ends normally, as a phone platform
    // does when the app leaves the screen.
    bool unsaved() const { return unsaved_; }

    // Every entry, sorted by key.
    std::vector<std::pair<std::string, Value>> Entries() const;

private:
    void Load(Log& log);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool unsaved_ = false;
};

// Where the app keeps its data when not told otherwise:
// $XDG_DATA_HOME/dressloft (only if set to an absolute path), else
// $HOME/.local/share/dressloft (if HOME is set and not empty), else
// ./dressloft-data.
std::filesystem::path DefaultDataDir();

// The settings file inside a data folder: <dataDir>/settings.json.
std::filesystem::path SettingsFile(const std::filesystem::path& dataDir);

}  // namespace dl
