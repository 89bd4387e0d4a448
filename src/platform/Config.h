#pragma once
// The program's configuration: the addresses of the maker and of outside
// parties, and other values that are not built into the logic.
//
// The defaults (assets/config/defaults.json, one JSON object) name every
// key and fix its type by its value: a string, a whole number or true/false.
// Overrides come after, each replacing what came before: the user's config
// file, a --config file, then --set KEY=VALUE. An override of an unknown key
// or of the wrong type is an error naming its source and the key; nothing is
// silently ignored. Read-only once the program runs; main thread only.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/Result.h"

namespace dl {

class Config {
public:
    Config();
    Config(const Config& other);
    Config& operator=(const Config& other);
    ~Config();

    // `defaults` must be an object whose values are strings, whole numbers
    // or booleans.
    static Result<Config> FromDefaults(const nlohmann::json& defaults, const std::string& source);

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

    // An object. Held on the heap so that this header needs only the JSON
    // forward declarations; copies are deep.
    std::unique_ptr<nlohmann::json> storage_;
    nlohmann::json& values_;
};

}  // namespace dl
