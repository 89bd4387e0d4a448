// Start-up of the main scene: the cover, the save panel, the start counter
// and the rating prompt; and a controller whose scene misses fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/main/main_helpers.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "skin/Character.h"

namespace dl::maintest {
namespace {

// The first frame shows the scene under a cover that clears, frame by
// frame, within half a second, and presses reach the buttons from the
// start.
TEST(MainStartup, OpensUnderACoverThatClearsAndTakesPressesAtOnce) {
    testkit::TestEngine t(MainDesc());
    const Image& cover = *t.object("FaderCanvas/Fader").GetComponent<Image>();
    EXPECT_GT(cover.color.a, 0.8f) << "covered when the first frame shows";
    t.Press("ButtonNextPressed");
    EXPECT_EQ(Manager(t).pageIndex, 1) << "the cover lets presses through";
    float last = cover.color.a;
    for (int frame = 2; frame < 30 && cover.color.a > 0.0f; ++frame) {
        t.RunFrame();
        EXPECT_LE(cover.color.a, last) << "frame " << frame;
        last = cover.color.a;
    }
    EXPECT_EQ(cover.color.a, 0.0f) << "still covered after half a second";
    t.RunFrames(30);
    EXPECT_EQ(cover.color.a, 0.0f) << "and stays clear";
}

// The shipped scene wires the Android save panel alone; this variant wires
// another panel as the other platform's, which Save must leave closed.
TEST(MainStartup, SaveOpensTheAndroidPanel) {
    testkit::TestEngine t(MainVariant("MainTwoSavePanels", [](nlohmann::json& scene) {
        scene["objects"].push_back({{"name", "OtherSavePanel"}, {"active", false}});
        ControllerOf(scene)["panelSave"] = "OtherSavePanel";
    }));
    Manager(t).ShowSkin(5);
    t.Press("ButtonSavePressed");
    EXPECT_TRUE(t.object(kPanelSave).activeSelf());
    EXPECT_FALSE(t.object("OtherSavePanel").activeSelf());
}

// Each start counts; the prompt opens on starts 3, 6, 9 ... until the user
// rates, and closing it changes nothing.
TEST(MainStartup, RatingPromptOnEveryThirdStartUntilRated) {
    testkit::TestEngine t(MainDesc());
    std::vector<bool> prompts;
    for (int start = 1; start <= 7; ++start) {
        if (start > 1) t.Restart();
        t.RunFrame();
        EXPECT_EQ(t.StoredInt("play_count", 0), start);
        prompts.push_back(t.object(kPanelRate).activeSelf());
        if (prompts.back()) t.Press("ButtonClosePanelRatePressed");
    }
    EXPECT_EQ(prompts, (std::vector<bool>{false, false, true, false, false, true, false}));

    t.Press("ButtonMorePressed");
    t.Press("ButtonRateUsClicked");
    for (int start = 8; start <= 12; ++start) {
        t.Restart();
        t.RunFrame();
        EXPECT_FALSE(t.object(kPanelRate).activeSelf()) << "start " << start;
    }
    EXPECT_EQ(t.StoredInt("play_count", 0), 12);
}

// The count is written in the frame after the first one: the first frame
// never waits for the disk, and the next one saves what it counted.
TEST(MainStartup, CounterContinuesFromTheStoredCountAndIsSavedAfterTheFirstFrame) {
    testkit::TestEngine t(Settings(R"({"play_count": 41, "already_reviewed": 0})"));
    EXPECT_TRUE(t.object(kPanelRate).activeSelf()) << "the prompt follows the new count at once";
    EXPECT_EQ(t.StoredInt("play_count", 0), 41) << "the first frame wrote the settings";
    t.RunFrame();
    EXPECT_EQ(t.StoredInt("play_count", 0), 42);
    t.RunFrames(10);
    EXPECT_EQ(t.StoredInt("play_count", 0), 42) << "counted once";
}

// The count stops at INT_MAX instead of overflowing; the prompt still
// follows the count it stored (2147483646 is a multiple of 3, 2147483647 is
// not).
TEST(MainStartup, CounterStopsAtTheLargestInt) {
    struct Case {
        int stored;
        int counted;
        bool prompt;
    };
    const Case cases[] = {
        {INT_MAX - 2, INT_MAX - 1, true},
        {INT_MAX - 1, INT_MAX, false},
        {INT_MAX, INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        testkit::TestEngine t(Settings(R"({"play_count": )" + std::to_string(c.stored) + "}"));
        t.RunFrame();
        EXPECT_EQ(t.StoredInt("play_count", 0), c.counted);
        EXPECT_EQ(t.object(kPanelRate).activeSelf(), c.prompt);
        t.Restart();
        t.RunFrame();
        EXPECT_EQ(t.StoredInt("play_count", 0), INT_MAX);
    }
}

TEST(MainStartup, ViewsStayAsTheSceneSetThem) {
    testkit::TestEngine t(MainDesc());
    EXPECT_TRUE(t.object(kPanelIndex).activeSelf());
    EXPECT_FALSE(t.object(kPanelShow).activeSelf());
    EXPECT_FALSE(t.object("Showcase").activeSelf());
    EXPECT_EQ(Manager(t).characterShow->skinName, "") << "the showcase gets a skin only when opened";
}

// A scene that wires nothing: the controller names what is missing and
// then stays idle instead of touching null references.
TEST(MainStartup, UnwiredControllerLogsAndDoesNothing) {
    testkit::TestEngine t(MainDesc());
    t.RunFrame();
    t.ClearLog();
    ASSERT_TRUE(t.LoadSceneJson("Bare", R"({"objects": [{"name": "Manager",
        "components": [{"class": "SceneMainManager"}]}]})"));
    const auto& lines = t.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SceneMainManager: 'fader' is not wired"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SceneMainManager: 'audioSource' is not wired"),
              lines.end());
    const std::size_t logged = lines.size();
    const ComponentClass& cls = *Manager(t).componentClass();
    for (const auto& [name, handler] : cls.handlers) {
        if (name != "ButtonExitPressed") handler.call(Manager(t), 0);
    }
    t.BackKey(0.1f);
    EXPECT_EQ(t.logLines().size(), logged);
    EXPECT_EQ(t.StoredInt("play_count", 0), 1) << "only the first, wired start counted";
}

}  // namespace
}  // namespace dl::maintest
