// The banner, the save gate and its pacing, and the back-key gate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/main/main_helpers.h"
#include "platform/SceneObject.h"

namespace dl::maintest {
namespace {

using testkit::ScriptedAds;

// Every frame a multiple of half a second, so that clock times and their
// differences are exact in 32-bit floats. A press takes two frames, its
// click in the second.
constexpr float kStep = 0.5f;

// For tests that step the clock with kStep: the engine's own frames, such as those of a press,
// then have the same length, so the time stays a multiple of 0.5.
testkit::TestEngineDesc ExactClock() {
    testkit::TestEngineDesc desc = MainDesc();
    desc.frameDt = kStep;
    return desc;
}

// Runs frames of kStep until the clock reads `time`.
void RunTo(testkit::TestEngine& t, double time) {
    while (t.engine().clock().time() < time) t.RunFrame(kStep);
    // The loop stops at the first frame not before `time`, so this fails if `time` is no multiple
    // of kStep or has already passed. An ASSERT in a helper ends the helper alone; the calling
    // test runs on with the failure recorded.
    ASSERT_EQ(t.engine().clock().time(), time);
}

// Presses the button bound to `handler` so that its click lands at `time`.
void PressAt(testkit::TestEngine& t, const char* handler, double time) {
    // For a click at 10.0 the clock is run to 9.0, and the press takes the frames at 9.5 and 10.0.
    // On entry the clock may therefore stand no later than `time` - 1.
    RunTo(t, time - 2 * kStep);
    t.Press(handler);
}

bool SavePanelOpen(testkit::TestEngine& t) { return t.object(kPanelSave).activeSelf(); }
bool ExitPanelOpen(testkit::TestEngine& t) { return t.object(kPanelExit).activeSelf(); }

std::string Show(const char* unit) { return std::string("show ") + unit; }
std::string Load(const char* unit) { return std::string("load ") + unit; }

TEST(AdStart, CreatesAndLoadsTheBannerAndBothInterstitialsInOrder) {
    testkit::TestEngine t(MainDesc());
    // The whole journal is compared, so an extra entry fails as surely as a missing or misplaced
    // one.
    const std::vector<std::string> expected = {
        std::string("banner ") + kBannerUnit, std::string("banner-load ") + kBannerUnit,
        std::string("create ") + kSaveUnit,   Load(kSaveUnit),
        std::string("create ") + kExitUnit,   Load(kExitUnit)};
    EXPECT_EQ(t.ads().journal(), expected) << "the main scene starts no SDK of its own";
    // The start value lies far enough back that the first press is due: at 10 s the difference is
    // 10009, well over 120.
    EXPECT_EQ(Manager(t).lastAdTime, -9999.0f);
}

TEST(SaveGate, TheFirstPressShowsTheInterstitialAndThePanelOpensWhenItCloses) {
    testkit::TestEngine t(ExactClock());
    ASSERT_TRUE(t.ads().FinishLoad(kSaveUnit, true));
    t.RunFrame(kStep);
    Manager(t).ShowSkin(41);
    t.TakeSounds();
    t.Press("ButtonSavePressed");
    EXPECT_EQ(t.ads().Count(Show(kSaveUnit)), 1);
    EXPECT_FALSE(SavePanelOpen(t));
    EXPECT_EQ(Manager(t).lastAdTime, static_cast<float>(t.engine().clock().time()));
    EXPECT_EQ(t.TakeSounds().size(), 1u) << "the click";

    // The reload starts before the panel opens.
    bool panelOpenAtReload = true;
    // The flag starts as true, so the check below also fails if the hook never runs. The hook is
    // set after the first load, so the load it sees is the reload.
    t.ads().SetLoadHook([&](const std::string&) { panelOpenAtReload = SavePanelOpen(t); });
    // The closed event is raised on a second thread and waits for the next frame, so the panel is
    // checked on both sides of RunFrame().
    ScriptedAds::OnAnotherThread([&] { EXPECT_TRUE(t.ads().Close(kSaveUnit)); });
    EXPECT_FALSE(SavePanelOpen(t)) << "nothing happens off the main thread";
    t.RunFrame(kStep);
    EXPECT_TRUE(SavePanelOpen(t));
    EXPECT_FALSE(panelOpenAtReload);
    EXPECT_EQ(t.ads().Count(Load(kSaveUnit)), 2);
}

TEST(SaveGate, PacingIsStrictlyMoreThan120Seconds) {
    struct Case {
        double pressAt;  // seconds after the first ad
        bool ad;
    };
    // The last three cases are one frame apart around the limit: 120.0 is still held back, 120.5
    // is the first time that is due. The shortest, 5.0, leaves room for the frames that close the
    // ad and the panel before PressAt() runs the clock on.
    const Case cases[] = {{5.0, false}, {119.5, false}, {120.0, false}, {120.5, true}};
    for (const Case& c : cases) {
        testkit::TestEngine t(ExactClock());
        // With a video ready as well, a press that shows nothing was held back by the pacing and
        // not by a lack of ads.
        t.ads().SetVideoReady(true);
        ASSERT_TRUE(t.ads().FinishLoad(kSaveUnit, true));
        TapSlot(t, 0);
        PressAt(t, "ButtonSavePressed", 10.0);
        ASSERT_EQ(Manager(t).lastAdTime, 10.0f);
        ASSERT_TRUE(t.ads().Close(kSaveUnit));
        t.RunFrame(kStep);
        ASSERT_TRUE(t.ads().FinishLoad(kSaveUnit, true)) << "reloaded on close";
        // The panel opened when the first ad closed; left open, it would make the check after the
        // second press meaningless.
        t.Press("ButtonClosePanelSavePressed");

        PressAt(t, "ButtonSavePressed", 10.0 + c.pressAt);
        EXPECT_EQ(t.ads().Count(Show(kSaveUnit)), c.ad ? 2 : 1) << c.pressAt;
        EXPECT_EQ(SavePanelOpen(t), !c.ad) << c.pressAt << ": the panel opens at once without an ad";
        EXPECT_EQ(Manager(t).lastAdTime, c.ad ? static_cast<float>(10.0 + c.pressAt) : 10.0f) << c.pressAt;
        EXPECT_EQ(t.ads().Count("video-show"), 0) << c.pressAt << ": the window holds back videos too";
    }
}

TEST(SaveGate, FallsBackToAVideoAndOpensThePanelWhateverItsResult) {
    for (const ShowResult result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        testkit::TestEngine t(ExactClock());
        // The save interstitial's load is never finished here, so the gate has a video and nothing
        // it would prefer to it.
        t.ads().SetVideoReady(true);
        TapSlot(t, 0);
        PressAt(t, "ButtonSavePressed", 4.0);
        EXPECT_EQ(t.ads().Count("video-show"), 1);
        EXPECT_EQ(Manager(t).lastAdTime, 4.0f);
        EXPECT_FALSE(SavePanelOpen(t));
        ScriptedAds::OnAnotherThread([&] { EXPECT_TRUE(t.ads().EndVideo(result)); });
        t.RunFrame(kStep);
        EXPECT_TRUE(SavePanelOpen(t)) << static_cast<int>(result);
    }
}

TEST(SaveGate, WithNoAdThePanelOpensAtOnceAndTheClockIsLeftAlone) {
    testkit::TestEngine t(MainDesc());
    TapSlot(t, 0);
    t.Press("ButtonSavePressed");
    EXPECT_TRUE(SavePanelOpen(t));
    // Recording a time without an ad would hold back the next real one for two minutes.
    EXPECT_EQ(Manager(t).lastAdTime, -9999.0f);
}

TEST(BackKeyGate, ShowsTheExitInterstitialUnpacedAndLeavesTheSaveClockAlone) {
    testkit::TestEngine t(ExactClock());
    ASSERT_TRUE(t.ads().FinishLoad(kSaveUnit, true));
    ASSERT_TRUE(t.ads().FinishLoad(kExitUnit, true));
    TapSlot(t, 0);
    t.Press("ButtonSavePressed");
    // The save interstitial has just been shown, so a back-key gate that shared the save gate's
    // pacing would show nothing on the next press.
    const float saveAd = Manager(t).lastAdTime;
    t.BackKey(kStep);  // seconds after a save-gate ad
    EXPECT_EQ(t.ads().Count(Show(kExitUnit)), 1);
    EXPECT_FALSE(ExitPanelOpen(t));
    EXPECT_EQ(Manager(t).lastAdTime, saveAd);

    ScriptedAds::OnAnotherThread([&] { EXPECT_TRUE(t.ads().Close(kExitUnit)); });
    t.RunFrame(kStep);
    EXPECT_TRUE(ExitPanelOpen(t));
    EXPECT_EQ(t.ads().Count(Load(kExitUnit)), 2) << "reloaded";
}

TEST(BackKeyGate, AVideoOpensTheExitPanelAndDoesNotHoldBackTheSaveGate) {
    testkit::TestEngine t(ExactClock());
    t.ads().SetVideoReady(true);
    t.BackKey(kStep);
    EXPECT_EQ(t.ads().Count("video-show"), 1);
    // The video's end is raised on the test's own thread here; the panel is still looked at after
    // one more frame.
    EXPECT_TRUE(t.ads().EndVideo(ShowResult::Skipped));
    t.RunFrame(kStep);
    EXPECT_TRUE(ExitPanelOpen(t));
    // The exit gate showed an ad but wrote no time, which is why the save press below gets its own
    // video within seconds.
    EXPECT_EQ(Manager(t).lastAdTime, -9999.0f);

    t.Press("ButtonClosePanelExitPressed");
    TapSlot(t, 0);
    t.Press("ButtonSavePressed");
    EXPECT_EQ(t.ads().Count("video-show"), 2) << "the save gate is still due";
}

TEST(BackKeyGate, WithNothingToShowTheExitPanelOpensInTheSameFrame) {
    // No load is finished and no video made ready, so the gate lets the user through within the
    // key press itself, with no further frame run before the check.
    testkit::TestEngine t(MainDesc());
    t.BackKey();
    EXPECT_TRUE(ExitPanelOpen(t));
    EXPECT_EQ(t.ads().Count(Show(kExitUnit)), 0);
}

TEST(AdEvents, EventsAfterTheSceneIsGoneAreDropped) {
    testkit::TestEngine t(MainDesc());
    ASSERT_TRUE(t.ads().FinishLoad(kSaveUnit, true));
    TapSlot(t, 0);
    t.Press("ButtonSavePressed");
    // The scene is replaced while the save interstitial is still showing, so its owner goes before
    // the closed event can come.
    ASSERT_TRUE(t.LoadSceneJson("Empty", R"({"objects": [{"name": "Nothing"}]})"));
    EXPECT_FALSE(t.ads().Close(kSaveUnit)) << "the destroyed interstitial raises nothing";
    // A frame is run so that an event still queued for the old scene would be delivered now and
    // show itself.
    t.RunFrame();
    EXPECT_EQ(t.scene().name(), "Empty");
}

}  // namespace
}  // namespace dl::maintest
