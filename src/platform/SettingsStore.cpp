/*
 * Holds int and string settings in memory and mirrors them to one JSON file. The constructor loads
 * the file, and whatever goes wrong there ends in a log line and default values, not in an error
 * for the caller. Setters and DeleteKey change only memory and raise unsaved_; nothing reaches the
 * disk until Save, which writes the whole map and lowers the flag on success. The free functions
 * at the end choose where the file lives.
 */
#include "platform/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <span>
#include <system_error>

#include "platform/Files.h"

namespace dl {
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A settings file is a few hundred bytes; anything this big is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
// How many dropped keys a log line names before it shortens to "...".
constexpr std::size_t kMaxNamedKeys = 8;

// The int a JSON value holds, if it is an integer that fits.
bool ToInt(const json& j, int& out) {
    // Unsigned goes first because is_number_integer() is also true for unsigned values, and
    // reading a huge one as int64 could wrap to a negative number that passes the range check.
    // 3000000000 is above INT_MAX (2147483647) and is refused here. A value written as 1.0 is a
    // float, so it reaches the final false.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (j.is_number_integer()) {
        auto i = j.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return false;
        out = static_cast<int>(i);
        return true;
    }
    return false;
}

// "<file>.corrupt-<unix time>", or with "-1", "-2"... if that name is taken.
// Empty when every candidate is taken.
fs::path AsideName(const fs::path& file) {
    fs::path base = file;
    base += ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = base;
        if (n > 0) candidate += "-" + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as a taken name too.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
    return {};
}

std::string Quoted(std::string_view s) {
    std::string out = "\"";
    out += s;
    out += '"';
    return out;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file, Log& log) : file_(std::move(file)) { Load(log); }

// Two kinds of failure are kept apart. A file that cannot be read stays where it is, while one
// that was read or measured and found unusable is renamed, so that the next Save does not
// overwrite its content.
void SettingsStore::Load(Log& log) {
    const std::string name = file_.string();
    if (const std::size_t stale = RemoveStaleTempFiles(file_)) {
        log.Write("settings: removed " + std::to_string(stale) + " unfinished save" + (stale == 1 ? "" : "s") +
                  " beside " + name);
    }
    std::error_code ec;
    const fs::file_status st = fs::status(file_, ec);
    // This test comes before the one on ec, since status() may set ec for a missing file as well.
    // A first run is normal and logs nothing.
    if (st.type() == fs::file_type::not_found) return;
    if (ec || !fs::is_regular_file(st)) {
        log.Write("settings: " + name + " cannot be read (" +
                  (ec ? ec.message() : std::string("not a regular file")) +
                  "); starting from defaults and leaving it as it is");
        return;
    }

    std::string problem;
    json doc;
    const std::uintmax_t size = fs::file_size(file_, ec);
    // The size is checked before reading, so an oversized file is never parsed. If file_size
    // itself fails, control falls to the read below, which reports its own error.
    if (!ec && size > kMaxFileBytes) {
        problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else {
        auto bytes = ReadFileBytes(file_, kMaxFileBytes);
        if (!bytes) {
            log.Write("settings: " + bytes.error().message +
                      "; starting from defaults and leaving it as it is");
            return;
        }
        // With exceptions off, a syntax error gives a discarded value instead of a throw. Valid
        // JSON such as [1, 2] passes that test and is caught by the object check.
        doc = json::parse(bytes->begin(), bytes->end(), /*cb=*/nullptr,
                          /*allow_exceptions=*/false);
        if (doc.is_discarded()) {
            problem = "not valid JSON";
        } else if (!doc.is_object()) {
            problem = "not a JSON object";
        }
    }

    if (!problem.empty()) {
        const fs::path aside = AsideName(file_);
        std::error_code renameError;
        if (aside.empty()) {
            // No free name was found; a made-up error code lets this case share the log branch of
            // a failed rename.
            renameError = std::make_error_code(std::errc::file_exists);
        } else {
            fs::rename(file_, aside, renameError);
        }
        if (renameError) {
            const std::string target = aside.empty() ? name + ".corrupt-*" : aside.string();
            log.Write("settings: " + name + " is corrupt (" + problem +
                      ") and could not be moved to " + target + " (" + renameError.message() +
                      "); starting from defaults, the next save replaces it");
        } else {
            log.Write("settings: " + name + " is corrupt (" + problem + "); moved it to " +
                      aside.string() + " and started from defaults");
        }
        return;
    }

    // Entries go straight into values_ rather than through the setters, so loading leaves unsaved_
    // alone. Dropped keys are not remembered, which means the next Save writes the file without
    // them.
    std::vector<std::string> dropped;
    for (const auto& [key, value] : doc.items()) {
        int i = 0;
        if (value.is_string()) {
            values_.insert_or_assign(key, value.get<std::string>());
        } else if (ToInt(value, i)) {
            values_.insert_or_assign(key, i);
        } else {
            dropped.push_back(key);
        }
    }
    if (!dropped.empty()) {
        std::string line = "settings: " + name + ": ignored " + std::to_string(dropped.size()) +
                           (dropped.size() == 1 ? " entry" : " entries") +
                           " holding neither an int nor a string:";
        // With 10 dropped keys the line gives the count 10, names the first 8 and ends in ", ...".
        for (std::size_t k = 0; k < dropped.size() && k < kMaxNamedKeys; ++k) {
            line += (k == 0 ? " " : ", ") + Quoted(dropped[k]);
        }
        if (dropped.size() > kMaxNamedKeys) line += ", ...";
        log.Write(line);
    }
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    // An entry of the other type counts as absent: "5" stored as a string yields the default here,
    // with no conversion.
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    // Replaces the entry whatever its type was, so a key can change from string to int. The flag
    // is raised even when the value is the same as before.
    values_.insert_or_assign(std::string(key), value);
    unsaved_ = true;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    unsaved_ = true;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a key that is not there changes nothing and so asks for no save.
    if (it == values_.end()) return;
    values_.erase(it);
    unsaved_ = true;
}

Status SettingsStore::Save() {
    const fs::path parent = file_.parent_path();
    // A bare file name has no parent path, and create_directories would be given an empty one. A
    // folder that already exists is not an error.
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) return Error{parent.string() + ": cannot create folder: " + ec.message()};
    }

    // Starts as an explicit object so that an empty store is written as {}; a default json would
    // be written as null, which Load rejects as not an object.
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    // `replace` keeps dump from throwing on strings that are not valid UTF-8.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
    text += '\n';
    Status written = WriteFileAtomic(
        file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // After a failed write the flag stays up, so the changes still count as unsaved and Save can
    // be tried again.
    if (written) unsaved_ = false;
    return written;
}

std::vector<std::pair<std::string, SettingsStore::Value>> SettingsStore::Entries() const {
    // A copy, so the caller may change settings while going through it.
    return {values_.begin(), values_.end()};
}

fs::path DefaultDataDir() {
    // An unset, empty or relative XDG_DATA_HOME is passed over in favour of HOME; without a usable
    // HOME the result is a folder relative to the working directory. Nothing is created here, Save
    // makes the folder when it is needed.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        fs::path p(xdg);
        if (p.is_absolute()) return p / "dressloft";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "dressloft";
    }
    return fs::path(".") / "dressloft-data";
}

fs::path SettingsFile(const fs::path& dataDir) { return dataDir / "settings.json"; }

}  // namespace dl
