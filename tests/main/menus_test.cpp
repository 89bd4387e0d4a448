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

// What puts a handler's button on screen.
enum class Shown { PageView, About, More, RatingPrompt, ExitPanel };

// One press of `handler`, made from the view `from`, and the state `panel` must have afterwards.
// The handler name may repeat: ButtonRateUsClicked has to close the rating prompt in one case and
// the More panel in another.
struct PanelCase {
    const char* handler;
    const char* panel;
    bool active;  // the panel's flag afterwards
    Shown from;
};

class MainPanels : public testing::TestWithParam<PanelCase> {};

// Brings the handler's button on screen first, since Press goes through the UI, then checks the
// panel flag and that exactly one click was played.
TEST_P(MainPanels, HandlerSetsItsPanelAndClicks) {
    const PanelCase c = GetParam();
    // The prompt opens on the third start.
    testkit::TestEngine t(c.from == Shown::RatingPrompt ? Settings(R"({"play_count": 2})") : MainDesc());
    if (c.from == Shown::About) t.Press("ButtonAboutPressed");
    if (c.from == Shown::More) t.Press("ButtonMorePressed");
    if (c.from == Shown::ExitPanel) t.BackKey();
    // Drops the sounds of start-up and of the presses that opened the panel; without this the
    // count of one below would include them.
    t.TakeSounds();
    t.Press(c.handler);
    EXPECT_EQ(t.object(c.panel).activeSelf(), c.active);
    const auto sounds = t.TakeSounds();
    // Fatal on a wrong count, because the next lines index the first sound.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "Sounds/Click");
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, MainPanels,
    testing::Values(PanelCase{"ButtonAboutPressed", kPanelAbout, true, Shown::PageView},
                    PanelCase{"ButtonClosePanelAboutPressed", kPanelAbout, false, Shown::About},
                    PanelCase{"ButtonMorePressed", kPanelMore, true, Shown::PageView},
                    PanelCase{"ButtonClosePanelMorePressed", kPanelMore, false, Shown::More},
                    PanelCase{"ButtonClosePanelRatePressed", kPanelRate, false, Shown::RatingPrompt},
                    PanelCase{"ButtonClosePanelExitPressed", kPanelExit, false, Shown::ExitPanel},
                    PanelCase{"ButtonRateUsClicked", kPanelRate, false, Shown::RatingPrompt},
                    PanelCase{"ButtonRateUsClicked", kPanelMore, false, Shown::More},
                    PanelCase{"ButtonPrivacyClicked", kPanelMore, false, Shown::More}));

TEST(MainMenus, ClosingTheRatingPromptLeavesTheFlag) {
    testkit::TestEngine t(Settings(R"({"play_count": 2})"));
    t.Press("ButtonClosePanelRatePressed");
    // The fallback -7 coming back means that nothing was stored under the key; a written 0 or 1
    // would show up instead.
    EXPECT_EQ(t.StoredInt("already_reviewed", -7), -7);
}

TEST(MainMenus, RateUsRemembersAndOpensTheConfiguredStorePage) {
    testkit::TestEngine t(MainDesc());
    t.Press("ButtonMorePressed");
    t.Press("ButtonRateUsClicked");
    EXPECT_EQ(t.StoredInt("already_reviewed", 0), 1) << "saved at once";
    EXPECT_EQ(t.TakeOpened(), std::vector<std::string>{"market://details?id=test.dressloft"});
}

// Every address the main scene opens or posts to is a shipped setting, so
// that no button opens an empty address out of the box.
TEST(MainMenus, TheShippedDefaultsNameEveryAddress) {
    // Reads the shipped defaults file directly instead of the configuration a TestEngine runs
    // with, so the check covers what the program is delivered with.
    std::ifstream file(std::filesystem::path(DL_TEST_ASSETS) / "config" / "defaults.json");
    auto config = Config::FromDefaults(nlohmann::json::parse(file), "defaults.json");
    ASSERT_TRUE(config);
    for (const char* key : {"privacy_page", "store_page", "account_site", "skin_file_host", "report_server"}) {
        EXPECT_NE(config->GetString(key), "") << key;
    }
}

TEST(MainMenus, PrivacyOpensTheConfiguredPage) {
    testkit::TestEngine t(MainDesc());
    t.Press("ButtonMorePressed");
    t.Press("ButtonPrivacyClicked");
    EXPECT_EQ(t.TakeOpened(), std::vector<std::string>{"https://maker.example/privacy-policy"});
}

TEST(MainMenus, ExitQuitsWithoutASound) {
    testkit::TestEngine t(MainDesc());
    t.BackKey();
    // Opening the exit panel may leave sounds behind; they are taken here so that the final check
    // concerns the exit button alone.
    t.TakeSounds();
    t.Press("ButtonExitPressed");
    EXPECT_TRUE(t.engine().quitRequested());
    EXPECT_TRUE(t.TakeSounds().empty());
}

TEST(MainMenus, BackKeyOpensTheExitPanelInThatFrame) {
    testkit::TestEngine t(MainDesc());
    // A frame without the key comes first, which shows that the panel opens because of the key and
    // not merely because a frame has run.
    t.RunFrame();
    EXPECT_FALSE(t.object(kPanelExit).activeSelf());
    t.BackKey();
    EXPECT_TRUE(t.object(kPanelExit).activeSelf());
    EXPECT_FALSE(t.engine().quitRequested());
}

// `settings` is the stored file before the start, `written` the value expected after one press of
// the switch, and `label` the text that goes with it.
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
    t.Press("ButtonSoundClicked");
    // The fallback 99 matches no expected value, so a press that stores nothing fails here.
    EXPECT_EQ(t.StoredInt("sound_is_on", 99), c.written);
    EXPECT_EQ(t.object(kSoundLabel).GetComponent<Text>()->text, c.label);
    EXPECT_TRUE(t.TakeSounds().empty());
}

// Of the stored numbers only 1 counts as on and flips to -1. The others listed, -1, 0 and 2, count
// as off and flip to 1, so an unexpected value is normalised by the first press.
INSTANTIATE_TEST_SUITE_P(StoredStates, MainSoundSwitch,
                         testing::Values(SwitchCase{"", -1, "Sound : Off"},
                                         SwitchCase{R"({"sound_is_on": 1})", -1, "Sound : Off"},
                                         SwitchCase{R"({"sound_is_on": -1})", 1, "Sound : On"},
                                         SwitchCase{R"({"sound_is_on": 0})", 1, "Sound : On"},
                                         SwitchCase{R"({"sound_is_on": 2})", 1, "Sound : On"}));

// The order of presses follows the views: the first three handlers belong to the page view, the
// tap moves to the skin view for the next three, and ButtonHomePressed comes last because the
// sound switch sits on the index panel.
TEST(MainMenus, SoundOffSilencesEveryHandlerUntilSwitchedBack) {
    testkit::TestEngine t(MainDesc());
    t.Press("ButtonSoundClicked");
    for (const char* handler : {"ButtonAboutPressed", "ButtonClosePanelAboutPressed", "ButtonNextPressed"}) {
        t.Press(handler);
    }
    TapSlot(t, 0);
    for (const char* handler : {"ButtonRandomSwordPressed", "ButtonToggleRotationPressed", "ButtonHomePressed"}) {
        t.Press(handler);
    }
    // Called directly, so that the success sound is covered as well as the button clicks.
    Manager(t).PlaySuccessSound();
    EXPECT_TRUE(t.TakeSounds().empty());

    t.Press("ButtonSoundClicked");
    EXPECT_EQ(t.object(kSoundLabel).GetComponent<Text>()->text, "Sound : On");
    t.Press("ButtonAboutPressed");
    Manager(t).PlaySuccessSound();
    const auto sounds = t.TakeSounds();
    // Three things happened since the sounds were last taken: the switch press, the About press
    // and the success call. Two sounds therefore also show that switching back on is silent.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].clip, "Sounds/Click");
    EXPECT_EQ(sounds[1].clip, "Sounds/Success");
    for (const auto& s : sounds) EXPECT_FLOAT_EQ(s.volume, 0.25f);
}

// Even with the sound stored off, the label reads as the scene wrote it.
TEST(MainMenus, SoundLabelKeepsTheSceneTextUntilFirstUse) {
    // The stored -1 means off, yet the label must still say "On": neither start-up nor another
    // button's handler rewrites it, only the switch does.
    testkit::TestEngine t(Settings(R"({"sound_is_on": -1})"));
    t.Press("ButtonAboutPressed");
    EXPECT_EQ(t.object(kSoundLabel).GetComponent<Text>()->text, "Sound : On");
}

}  // namespace
}  // namespace dl::maintest
