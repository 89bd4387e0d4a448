// Configuration: defaults fix the keys and their types; overrides replace
// them in order; anything unknown or mistyped is an error naming its source.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Config.h"

namespace dl {
namespace {

using nlohmann::json;

Config Defaults() {
    auto c = Config::FromDefaults(
        json{{"privacy_page", "https://example.test"}, {"retries", 3}, {"ads", true}}, "defaults.json");
    EXPECT_TRUE(c.ok());
    return c.value();
}

TEST(Config, OverridesReplaceInOrderAndTheLastWins) {
    Config c = Defaults();
    ASSERT_TRUE(c.Merge(json{{"privacy_page", "https://user.test"}}, "user.json").ok());
    ASSERT_TRUE(c.Merge(json{{"retries", 5}}, "cli.json").ok());
    ASSERT_TRUE(c.Set("privacy_page=https://set.test/a=b").ok());
    ASSERT_TRUE(c.Set("ads=false").ok());
    EXPECT_EQ(c.GetString("privacy_page"), "https://set.test/a=b");
    EXPECT_EQ(c.GetInt("retries"), 5);
    EXPECT_FALSE(c.GetBool("ads"));
    EXPECT_EQ(c.GetString("retries"), "");  // the wrong getter reads as unset
}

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

TEST(Config, DefaultsMustBeAnObjectOfSimpleValues) {
    EXPECT_FALSE(Config::FromDefaults(json::array(), "d").ok());
    EXPECT_FALSE(Config::FromDefaults(json{{"a", 1.5}}, "d").ok());
    EXPECT_FALSE(Config::FromDefaults(json{{"a", json::object()}}, "d").ok());
}

}  // namespace
}  // namespace dl
