// Command-line numbers: each is read whole and must lie in its range; a bad
// one is refused with a line naming the option.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace dl {
namespace {

Result<Options> Parse(std::vector<std::string> args) { return ParseOptions(args, "/opt/dressloft/dressloft"); }

TEST(Options, NumbersMustLieInTheirRange) {
    struct Case {
        const char* option;
        const char* value;
        bool ok;
    } cases[] = {
        // Seconds a frame: a wait of one second is 1 to 1000 frames.
        {"--fixed-dt", "0.001", true},
        {"--fixed-dt", "1", true},
        {"--fixed-dt", "0.0166667", true},
        {"--fixed-dt", "0.0009", false},
        {"--fixed-dt", "1e-9", false},
        {"--fixed-dt", "1.001", false},
        {"--fixed-dt", "0", false},
        {"--fixed-dt", "-0.5", false},
        {"--fixed-dt", "nan", false},
        {"--fixed-dt", "inf", false},
        {"--fixed-dt", "", false},
        {"--fixed-dt", "0.1s", false},
        {"--window", "64x64", true},
        {"--window", "8192x8192", true},
        {"--window", "63x960", false},
        {"--window", "540x8193", false},
        {"--window", "4294967836x960", false},  // 540 once wrapped to 32 bits
        {"--window", "-540x960", false},
        {"--seed", "0", true},
        {"--seed", "18446744073709551615", true},
        {"--seed", "18446744073709551616", false},
        {"--seed", "-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
        auto options = Parse({c.option, c.value});
        ASSERT_EQ(options.ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(options.error().message.rfind(std::string(c.option) + ": expected", 0), 0u)
                << options.error().message;
        }
    }
}

TEST(Options, ValuesInRangeAreKept) {
    auto options = Parse({"--fixed-dt", "0.001", "--window", "64x8192", "--seed", "18446744073709551615"});
    ASSERT_TRUE(options.ok()) << options.error().message;
    EXPECT_FLOAT_EQ(options->fixedDt, MIN_FIXED_DT);
    EXPECT_EQ(options->window, glm::ivec2(64, 8192));
    EXPECT_EQ(options->seed, 18446744073709551615u);
}

// The one word that is not an option is a skin file; a second one, or a
// word after "skin", is not.
TEST(Options, AWordThatIsNoOptionIsTheSkinFile) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> skinFile;
        const char* error;  // the start of the message; null: parsed
    } cases[] = {
        {{"Steve.png"}, "Steve.png", nullptr},
        {{"--headless", "my skins/Alex.png", "--seed", "3"}, "my skins/Alex.png", nullptr},
        {{"--headless"}, std::nullopt, nullptr},
        {{"skin", "info", "Steve.png"}, std::nullopt, nullptr},
        {{"a.png", "b.png"}, std::nullopt, "b.png: one skin file at most"},
        {{"--steve.png"}, std::nullopt, "--steve.png: unknown option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        auto options = Parse(c.args);
        ASSERT_EQ(options.ok(), c.error == nullptr) << (options ? "" : options.error().message);
        if (c.error) {
            EXPECT_EQ(options.error().message.rfind(c.error, 0), 0u) << options.error().message;
            continue;
        }
        EXPECT_EQ(options->skinFile, c.skinFile);
    }
}

}  // namespace
}  // namespace dl
