#include "platform/Config.h"

#include <charconv>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace dl {
namespace {

using nlohmann::json;

const char* TypeName(const json& v) {
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true or false";
    if (v.is_number_integer()) return "a whole number";
    return "something else";
}

// Whether whole number `v` lies in `range`. A number past the 64-bit signed
// range (JSON reads it as unsigned) is read without wrapping: it lies in none.
bool InRange(const json& v, IntRange range) {
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return false;
    const std::int64_t n = v.get<std::int64_t>();
    return n >= range.min && n <= range.max;
}

bool Allowed(const json& v) { return v.is_string() || v.is_boolean() || (v.is_number_integer() && InRange(v, {})); }

Error OutOfRange(const std::string& source, const std::string& key, IntRange range, const std::string& got) {
    return Error{source + ": '" + key + "' must be a whole number from " + std::to_string(range.min) + " to " +
                 std::to_string(range.max) + ", got " + got};
}

}  // namespace

Config::Config() : storage_(std::make_unique<json>(json::object())), values_(*storage_) {}
Config::Config(const Config& other)
    : storage_(std::make_unique<json>(other.values_)), values_(*storage_), ranges_(other.ranges_) {}
Config& Config::operator=(const Config& other) {
    values_ = other.values_;
    ranges_ = other.ranges_;
    return *this;
}
Config::~Config() = default;

Result<Config> Config::FromDefaults(const json& defaults, const std::string& source,
                                    const std::map<std::string, IntRange>& ranges) {
    if (!defaults.is_object()) return Error{source + ": expected one JSON object of settings"};
    Config c;
    for (auto& [key, value] : defaults.items()) {
        if (!Allowed(value)) {
            return Error{source + ": '" + key + "' must be a string, a whole number or true/false"};
        }
        c.values_[key] = value;
    }
    for (const auto& [key, range] : ranges) {
        auto it = c.values_.find(key);
        if (it == c.values_.end() || !it->is_number_integer()) {
            return Error{source + ": '" + key + "' has a range but is not a whole-number setting"};
        }
        if (!InRange(*it, range)) return OutOfRange(source, key, range, it->dump());
    }
    c.ranges_ = ranges;
    return c;
}

IntRange Config::RangeOf(const std::string& key) const {
    auto it = ranges_.find(key);
    return it != ranges_.end() ? it->second : IntRange{};
}

Status Config::Check(const std::string& key, const json& value, const std::string& source) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Error{source + ": unknown setting '" + key + "'"};
    const bool same = (it->is_string() && value.is_string()) ||
                      (it->is_boolean() && value.is_boolean()) ||
                      (it->is_number_integer() && value.is_number_integer());
    if (!same) {
        return Error{source + ": '" + key + "' must be " + TypeName(*it) + ", got " + value.dump()};
    }
    if (value.is_number_integer() && !InRange(value, RangeOf(key))) {
        return OutOfRange(source, key, RangeOf(key), value.dump());
    }
    return {};
}

Status Config::Merge(const json& overrides, const std::string& source) {
    if (!overrides.is_object()) return Error{source + ": expected one JSON object of settings"};
    // All or nothing: a bad entry leaves the configuration as it was.
    for (auto& [key, value] : overrides.items()) {
        if (auto st = Check(key, value, source); !st) return st;
    }
    for (auto& [key, value] : overrides.items()) values_[key] = value;
    return {};
}

Status Config::Set(std::string_view assignment) {
    const std::string source = "--set " + std::string(assignment);
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) return Error{source + ": expected KEY=VALUE"};
    const std::string key(assignment.substr(0, eq));
    const std::string text(assignment.substr(eq + 1));
    auto it = values_.find(key);
    if (it == values_.end()) return Error{source + ": unknown setting '" + key + "'"};
    json value = text;
    if (it->is_boolean()) {
        if (text != "true" && text != "false") return Error{source + ": '" + key + "' must be true or false"};
        value = text == "true";
    } else if (it->is_number_integer()) {
        std::int64_t n = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (p != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
            return Error{source + ": '" + key + "' must be a whole number"};
        }
        if (ec == std::errc::result_out_of_range) return OutOfRange(source, key, RangeOf(key), text);
        value = n;
    }
    if (auto st = Check(key, value, source); !st) return st;
    values_[key] = std::move(value);
    return {};
}

std::string Config::GetString(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int Config::GetInt(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : 0;
}

bool Config::GetBool(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace dl
