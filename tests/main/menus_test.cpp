// Menus, the sound switch, the back key and quitting.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/main/main_helpers.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace dl::maintest {
namespace {

struct PanelCase {
    const char* handler;
    const char* panel;
    bool active;  // the panel's flag afterwards, whatever it was
};

class MainPanels : public testing::TestWithParam<PanelCase> {};

TEST_P(MainPanels, HandlerSetsItsPanelAndClicks) {
    const PanelCase c = GetParam();
    for (const bool before : {false, true}) {
        testkit::TestEngine t(MainDesc());
        t.object(c.panel).SetActive(before);
        t.TakeSounds();
        Press(t, c.handler);
        EXPECT_EQ(t.object(c.panel).activeSelf(), c.active) << "from " << before;
        const auto sounds = t.TakeSounds();
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].clip, "Sounds/Click");
        EXPECT_FLOAT_EQ(sounds[0].volume, 0.25f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, MainPanels,
    testing::Values(PanelCase{"ButtonAboutPressed", "Ui/PanelAbout", true},
                    PanelCase{"ButtonClosePanelAboutPressed", "Ui/PanelAbout", false},
                    PanelCase{"ButtonMorePressed", "Ui/PanelMore", true},
                    PanelCase{"ButtonClosePanelMorePressed", "Ui/PanelMore", false},
                    PanelCase{"ButtonClosePanelRatePressed", "Ui/PanelRate", false},
                    PanelCase{"ButtonClosePanelExitPressed", "Ui/PanelExit", false},
                    PanelCase{"ButtonRateUsClicked", "Ui/PanelRate", false},
                    PanelCase{"ButtonRateUsClicked", "Ui/PanelMore", false},
                    PanelCase{"ButtonPrivacyClicked", "Ui/PanelMore", false}));

TEST(MainMenus, ClosingTheRatingPromptLeavesTheFlag) {
    testkit::TestEngine t(MainDesc());
    Press(t, "ButtonClosePanelRatePressed");
    EXPECT_EQ(t.StoredInt("already_reviewed", -7), -7);
}

TEST(MainMenus, RateUsRemembersAndOpensTheConfiguredStorePage) {
    testkit::TestEngine t(MainDesc());
    Press(t, "ButtonRateUsClicked");
    EXPECT_EQ(t.StoredInt("already_reviewed", 0), 1) << "saved at once";
    EXPECT_EQ(t.TakeOpened(), std::vector<std::string>{"market://details?id=test.dressloft"});
}

// Every address the main scene opens or posts to is a shipped setting, so
// that no button opens an empty address out of the box.
TEST(MainMenus, TheShippedDefaultsNameEveryAddress) {
    std::ifstream file(std::filesystem::path(DL_TEST_ASSETS) / "config" / "defaults.json");
    auto config = Config::FromDefaults(nlohmann::json::parse(file), "defaults.json");
    ASSERT_TRUE(config);
    for (const char* key : {"privacy_page", "store_page", "account_site", "skin_file_host", "report_server"}) {
        EXPECT_NE(config->GetString(key), "") << key;
    }
}

TEST(MainMenus, PrivacyOpensTheConfiguredPage) {
    testkit::TestEngine t(MainDesc());
    Press(t, "ButtonPrivacyClicked");
    EXPECT_EQ(t.TakeOpened(), std::vector<std::string>{"https://maker.example/privacy-policy"});
}

TEST(MainMenus, ExitQuitsWithoutASound) {
    testkit::TestEngine t(MainDesc());
    t.TakeSounds();
    Press(t, "ButtonExitPressed");
    EXPECT_TRUE(t.engine().quitRequested());
    EXPECT_TRUE(t.TakeSounds().empty());
}

TEST(MainMenus, BackKeyOpensTheExitPanelInThatFrame) {
    testkit::TestEngine t(MainDesc());
    t.RunFrame();
    EXPECT_FALSE(t.object("Ui/PanelExit").activeSelf());
    t.BackKey();
    EXPECT_TRUE(t.object("Ui/PanelExit").activeSelf());
    EXPECT_FALSE(t.engine().quitRequested());
}

struct SwitchCase {
    const char* settings;
    int written;
    const char* label;
};

class MainSoundSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(MainSoundSwitch, FlipsTheStoredStateSilently) {
    const SwitchCase c = GetParam();
    testkit::TestEngine t(Settings(c.settings));
    t.TakeSounds();
    Press(t, "ButtonSoundClicked");
    EXPECT_EQ(t.StoredInt("sound_is_on", 99), c.written);
    EXPECT_EQ(t.object("Ui/PanelIndex/SoundLabel").GetComponent<Text>()->text, c.label);
    EXPECT_TRUE(t.TakeSounds().empty());
}

INSTANTIATE_TEST_SUITE_P(StoredStates, MainSoundSwitch,
                         testing::Values(SwitchCase{"", -1, "Sound : Off"},
                                         SwitchCase{R"({"sound_is_on": 1})", -1, "Sound : Off"},
                                         SwitchCase{R"({"sound_is_on": -1})", 1, "Sound : On"},
                                         SwitchCase{R"({"sound_is_on": 0})", 1, "Sound : On"},
                                         SwitchCase{R"({"sound_is_on": 2})", 1, "Sound : On"}));

TEST(MainMenus, SoundOffSilencesEveryHandlerUntilSwitchedBack) {
    testkit::TestEngine t(MainDesc());
    Press(t, "ButtonSoundClicked");
    for (const char* handler : {"ButtonAboutPressed", "ButtonClosePanelRatePressed", "ButtonNextPressed",
                                "ButtonRandomSwordPressed", "ButtonToggleRotationPressed"}) {
        Press(t, handler);
    }
    Manager(t).PlaySuccessSound();
    EXPECT_TRUE(t.TakeSounds().empty());

    Press(t, "ButtonSoundClicked");
    EXPECT_EQ(t.object("Ui/PanelIndex/SoundLabel").GetComponent<Text>()->text, "Sound : On");
    Press(t, "ButtonAboutPressed");
    Manager(t).PlaySuccessSound();
    const auto sounds = t.TakeSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].clip, "Sounds/Click");
    EXPECT_EQ(sounds[1].clip, "Sounds/Success");
    for (const auto& s : sounds) EXPECT_FLOAT_EQ(s.volume, 0.25f);
}

TEST(MainMenus, SoundLabelKeepsTheSceneTextUntilFirstUse) {
    testkit::TestEngine t(MainDesc());
    Press(t, "ButtonAboutPressed");
    EXPECT_EQ(t.object("Ui/PanelIndex/SoundLabel").GetComponent<Text>()->text, "Sound");
}

}  // namespace
}  // namespace dl::maintest
