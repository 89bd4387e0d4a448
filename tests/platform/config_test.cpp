// Configuration: defaults fix the keys, their types and the ranges of whole
// numbers; overrides replace them in order; anything unknown, mistyped or out
// of range is an error naming its source.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Config.h"

namespace dl {
namespace {

using nlohmann::json;

// Gives one key of each type plus "fill", the only one with a range of its own. Every call builds
// a new Config, so a test can alter its copy and still call this again for the untouched values.
Config Defaults() {
    auto c = Config::FromDefaults(
        json{{"privacy_page", "https://example.test"}, {"retries", 3}, {"ads", true}, {"fill", 50}},
        "defaults.json", {{"fill", {0, 100}}});
    EXPECT_TRUE(c.ok());
    return c.value();
}

TEST(Config, OverridesReplaceInOrderAndTheLastWins) {
    Config c = Defaults();
    ASSERT_TRUE(c.Merge(json{{"privacy_page", "https://user.test"}}, "user.json").ok());
    ASSERT_TRUE(c.Merge(json{{"retries", 5}}, "cli.json").ok());
    // Only the first '=' separates key and value, so the one inside the address stays part of the
    // value. This also replaces what the merge from user.json set before.
    ASSERT_TRUE(c.Set("privacy_page=https://set.test/a=b").ok());
    ASSERT_TRUE(c.Set("ads=false").ok());
    EXPECT_EQ(c.GetString("privacy_page"), "https://set.test/a=b");
    EXPECT_EQ(c.GetInt("retries"), 5);
    EXPECT_FALSE(c.GetBool("ads"));
    EXPECT_EQ(c.GetString("retries"), "");  // the wrong getter reads as unset
}

// A merge is taken whole or not at all: the case that pairs a valid retries of 4 with an unknown
// key has to leave retries at 3. Types are not converted either, so "5" is no number and 1 is no
// bool.
TEST(Config, UnknownKeysAndWrongTypesAreErrorsThatChangeNothing) {
    struct Case {
        json overrides;
        const char* message;
    } cases[] = {
        {json{{"privacy_pag", "x"}}, "user.json: unknown setting 'privacy_pag'"},
        {json{{"retries", "5"}}, "user.json: 'retries' must be a whole number, got \"5\""},
        {json{{"retries", 2.5}}, "'retries' must be a whole number"},
        {json{{"ads", 1}}, "'ads' must be true or false"},
        {json{{"privacy_page", nullptr}}, "'privacy_page' must be a string"},
        {json{{"retries", 4}, {"bogus", 1}}, "unknown setting 'bogus'"},
        {json::array(), "user.json: expected one JSON object"},
    };
    for (const auto& c : cases) {
        Config config = Defaults();
        auto st = config.Merge(c.overrides, "user.json");
        ASSERT_FALSE(st.ok()) << c.overrides.dump();
        EXPECT_NE(st.error().message.find(c.message), std::string::npos) << st.error().message;
        EXPECT_EQ(config.GetInt("retries"), 3) << "a failed merge must change nothing";
    }
}

// An empty value is a valid string but not a valid number. A number must use up all its text, so
// "1x" fails, and an assignment needs both an '=' and a known key before it.
TEST(Config, SetReadsValuesByTheKeysType) {
    struct Case {
        const char* assignment;
        bool ok;
    } cases[] = {
        {"retries=12", true}, {"retries=-1", true}, {"retries=1x", false}, {"retries=", false},
        {"ads=true", true},   {"ads=yes", false},   {"privacy_page=", true}, {"=3", false},
        {"nothing", false},   {"other=1", false},
    };
    for (const auto& c : cases) {
        Config config = Defaults();
        EXPECT_EQ(config.Set(c.assignment).ok(), c.ok) << c.assignment;
    }
}

// "retries" takes any 32-bit number, "fill" 0 to 100; the same text comes
// through a file and through --set. Nothing wraps: 2^32 is not 0, 2^64 - 1
// is not -1.
TEST(Config, WholeNumbersMustLieInTheirKeysRange) {
    struct Case {
        const char* key;
        // Kept as text because some of these values fit no 64-bit integer, and because the same
        // digits have to reach both ways in.
        const char* value;
        bool ok;
    } cases[] = {
        {"fill", "0", true},
        {"fill", "100", true},
        {"fill", "-1", false},
        {"fill", "101", false},
        {"fill", "4294967296", false},
        {"fill", "18446744073709551615", false},
        {"retries", "-2147483648", true},
        {"retries", "2147483647", true},
        {"retries", "-2147483649", false},
        {"retries", "2147483648", false},
        {"retries", "4294967295", false},
        {"retries", "9223372036854775807", false},
        {"retries", "9223372036854775808", false},
        {"retries", "18446744073709551615", false},
        {"retries", "18446744073709551616", false},
        {"retries", "-9223372036854775809", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // The default, 50 or 3, which a refused value must leave in place.
        const int before = Defaults().GetInt(c.key);
        Config fromSet = Defaults();
        Config fromFile = Defaults();
        const Status set = fromSet.Set(std::string(c.key) + "=" + c.value);
        // The value is pasted in without quotes, so the JSON parser sees a number.
        // 18446744073709551616 is too large for its integers and becomes a floating-point value,
        // which has to be refused too.
        const Status merged = fromFile.Merge(json::parse(std::string("{\"") + c.key + "\": " + c.value + "}"), "user.json");
        // Runs the same checks on both routes. The pairs hold pointers, so the configs and
        // statuses are looked at in place.
        for (const auto& [config, st] : {std::pair{&fromSet, &set}, std::pair{&fromFile, &merged}}) {
            ASSERT_EQ(st->ok(), c.ok);
            if (c.ok) {
                // std::stoll throws on text beyond 64 bits, so it is called only for accepted
                // values, all of which fit.
                EXPECT_EQ(config->GetInt(c.key), std::stoll(c.value));
            } else {
                EXPECT_NE(st->error().message.find("'" + std::string(c.key) + "' must be a whole number"),
                          std::string::npos)
                    << st->error().message;
                EXPECT_EQ(config->GetInt(c.key), before);
            }
        }
    }
    Config c = Defaults();
    // Checks whole messages: the source comes first, the assignment itself for Set and the file's
    // name for Merge. The range shown is the key's own, or the 32-bit limits where it has none.
    EXPECT_EQ(c.Set("fill=101").error().message, "--set fill=101: 'fill' must be a whole number from 0 to 100, got 101");
    EXPECT_EQ(c.Merge(json::parse(R"({"retries": 18446744073709551615})"), "user.json").error().message,
              "user.json: 'retries' must be a whole number from -2147483648 to 2147483647, got 18446744073709551615");
}

// Defaults decide each key's type, so a fraction or a nested object is refused here, as is a whole
// number that does not fit.
TEST(Config, DefaultsMustBeAnObjectOfSimpleValues) {
    EXPECT_FALSE(Config::FromDefaults(json::array(), "d").ok());
    EXPECT_FALSE(Config::FromDefaults(json{{"a", 1.5}}, "d").ok());
    EXPECT_FALSE(Config::FromDefaults(json{{"a", json::object()}}, "d").ok());
    EXPECT_FALSE(Config::FromDefaults(json::parse(R"({"a": 18446744073709551615})"), "d").ok());
}

// Both ends of a range belong to it: 50 passes 50 to 50 but fails 0 to 49. A range for a string or
// for a key without a default is refused as well, so a misspelt key in the ranges cannot go
// unnoticed.
TEST(Config, RangesNeedAWholeNumberDefaultInsideThem) {
    const json defaults{{"fill", 50}, {"name", "x"}};
    EXPECT_TRUE(Config::FromDefaults(defaults, "d", {{"fill", {50, 50}}}).ok());
    EXPECT_FALSE(Config::FromDefaults(defaults, "d", {{"fill", {0, 49}}}).ok());
    EXPECT_FALSE(Config::FromDefaults(defaults, "d", {{"name", {0, 1}}}).ok());
    EXPECT_FALSE(Config::FromDefaults(defaults, "d", {{"missing", {0, 1}}}).ok());
}

}  // namespace
}  // namespace dl
