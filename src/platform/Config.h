#pragma once
// The program's configuration: the addresses of the maker and of outside
// parties, and other values that are not built into the logic.
//
// The defaults (assets/config/defaults.json, one JSON object) name every
// key and fix its type by its value: a string, a whole number (32-bit, or
// the narrower range given for its key) or true/false. Overrides come after,
// each replacing what came before: the user's config file, a --config file,
// then --set KEY=VALUE. An override of an unknown key, of the wrong type or
// out of its key's range is an error naming its source and the key; nothing
// is silently ignored or wrapped. Read-only once the program runs; main
// thread only.

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/Result.h"

namespace dl {

// The whole numbers a key accepts, both ends included.
struct IntRange {
    int min = INT_MIN;
    int max = INT_MAX;
};

class Config {
public:
    Config();
    Config(const Config& other);
    Config& operator=(const Config& other);
    ~Config();

    // `defaults` must be an object whose values are strings, whole numbers
    // or booleans; each key of `ranges` must be a whole-number key of it
    // whose default lies in that range.
    static Result<Config> FromDefaults(const nlohmann::json& defaults, const std::string& source,
                                       const std::map<std::string, IntRange>& ranges = {});

    // Applies a JSON object of overrides.
    Status Merge(const nlohmann::json& overrides, const std::string& source);
    // Applies "KEY=VALUE"; VALUE is read by the key's type.
    Status Set(std::string_view assignment);

    // The value of `key`; "" / 0 / false for a key that is not configured.
    std::string GetString(std::string_view key) const;
    int GetInt(std::string_view key) const;
    bool GetBool(std::string_view key) const;

    const nlohmann::json& values() const { return values_; }

private:
    Status Check(const std::string& key, const nlohmann::json& value, const std::string& source) const;
    IntRange RangeOf(const std::string& key) const;

    // An object. Held on the heap so that this header needs only the JSON
    // forward declarations; copies are deep.
    std::unique_ptr<nlohmann::json> storage_;
    nlohmann::json& values_;
    std::map<std::string, IntRange> ranges_;
};

}  // namespace dl
