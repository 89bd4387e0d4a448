// The welcome scene: the loading bar, the tap, the welcome gate and the
// switch to the main scene. The scene is the program's own Welcome.json;
// "Main" is the program's main scene.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/main/main_helpers.h"
#include "welcome/SceneWelcomeManager.h"

namespace dl::maintest {
namespace {

using testkit::ScriptedAds;

// The program's first scene as it starts, on the main suites' devices.
testkit::TestEngineDesc WelcomeDesc() {
    testkit::TestEngineDesc desc = MainDesc();
    desc.scene = "Welcome";
    return desc;
}

// A frame in which the pointer goes down in the middle of the window.
void Tap(testkit::TestEngine& t, float dt = 1.0f / 60.0f) { t.PointerDown(t.window() / 2.0f, dt); }

class Welcome : public ::testing::Test {
protected:

    SceneWelcomeManager& manager() { return *t.object("Manager").GetComponent<SceneWelcomeManager>(); }
    bool TapCaptionShown() { return t.object("Canvas/TapToContinue").activeSelf(); }
    bool InMain() { return t.scene().name() == "Main"; }
    // Frames until the tap-to-continue caption shows.
    void FillTheBar() {
        for (int i = 0; i < 1000 && !TapCaptionShown(); ++i) t.RunFrame(0.01f);
        ASSERT_TRUE(TapCaptionShown());
    }
    // Frames until the main scene replaced this one.
    void RunToMain() {
        for (int i = 0; i < 600 && !InMain(); ++i) t.RunFrame(0.02f);
        ASSERT_TRUE(InMain());
        t.RunFrame();  // the main scene starts
        t.RunFrame();  // and saves its count
    }
    // Each start of the main scene counts one.
    int MainStarts() { return t.StoredInt("play_count", 0); }

    testkit::TestEngine t{WelcomeDesc()};
};

TEST_F(Welcome, TheBarShows101StepsAndTapsCountOnlyAfterIt) {
    std::vector<std::pair<std::string, float>> steps;
    auto& label = *t.object("Canvas/LoadingPercent").GetComponent<Text>();
    auto& fill = *t.object("Canvas/ProgressBar/Fill").GetComponent<Image>();
    for (int i = 0; i < 1000 && !TapCaptionShown(); ++i) {
        Tap(t, 0.005f);  // every frame of the loading is tapped
        if (steps.empty() || steps.back().first != label.text) steps.emplace_back(label.text, fill.fillAmount);
    }
    ASSERT_TRUE(TapCaptionShown());
    ASSERT_EQ(steps.size(), 101u);
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(steps[i].first, std::to_string(i) + " %");
        EXPECT_EQ(steps[i].second, static_cast<float>(i) * 0.01f) << i;
    }
    EXPECT_EQ(steps.back().second, 1.0f);
    EXPECT_FALSE(manager().loadingMainScene) << "no tap counted while loading";
    for (const char* hidden : {"Canvas/ProgressBar", "Canvas/LoadingIcon", "Canvas/LoadingText", "Canvas/LoadingPercent"}) {
        EXPECT_FALSE(t.object(hidden).activeSelf()) << hidden;
    }
    EXPECT_EQ(t.ads().journal(), (std::vector<std::string>{"init", "video-init 1234567",
                                                           std::string("create ") + kWelcomeUnit,
                                                           std::string("load ") + kWelcomeUnit}));
}

TEST_F(Welcome, WithNoAdOneTapFadesAndLoadsMainOnce) {
    FillTheBar();
    Tap(t);
    EXPECT_TRUE(manager().loadingMainScene);
    EXPECT_TRUE(manager().tapEnabled);
    // A welcome ad that loads during the fade, and more taps, change nothing.
    ASSERT_TRUE(t.ads().FinishLoad(kWelcomeUnit, true));
    for (int i = 0; i < 5; ++i) Tap(t);
    EXPECT_TRUE(manager().welcomeInterstitialLoaded);
    RunToMain();
    EXPECT_EQ(MainStarts(), 1);
    EXPECT_EQ(t.ads().Count(std::string("show ") + kWelcomeUnit), 0);
    EXPECT_EQ(t.ads().Count("video-show"), 0);
}

TEST_F(Welcome, ALoadedInterstitialIsShownAndMainLoadsWhenItCloses) {
    ScriptedAds::OnAnotherThread([&] { EXPECT_TRUE(t.ads().FinishLoad(kWelcomeUnit, true)); });
    EXPECT_FALSE(manager().welcomeInterstitialLoaded) << "the event waits for the main thread";
    t.RunFrame();
    EXPECT_TRUE(manager().welcomeInterstitialLoaded);
    FillTheBar();
    Tap(t);
    EXPECT_EQ(t.ads().Count(std::string("show ") + kWelcomeUnit), 1);
    EXPECT_FALSE(manager().tapEnabled);
    for (int i = 0; i < 60; ++i) Tap(t, 0.05f);
    EXPECT_EQ(t.ads().Count(std::string("show ") + kWelcomeUnit), 1);
    EXPECT_FALSE(InMain()) << "not before the ad is closed";

    ScriptedAds::OnAnotherThread([&] { EXPECT_TRUE(t.ads().Close(kWelcomeUnit)); });
    RunToMain();
    EXPECT_EQ(MainStarts(), 1);
}

TEST_F(Welcome, OnlyAVideoReadyShowsItAndAnyResultLeadsToMain) {
    for (const ShowResult result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        testkit::TestEngine run(WelcomeDesc());
        run.ads().SetVideoReady(true);
        for (int i = 0; i < 1000 && !run.object("Canvas/TapToContinue").activeSelf(); ++i) run.RunFrame(0.01f);
        Tap(run);
        EXPECT_EQ(run.ads().Count("video-show"), 1);
        for (int i = 0; i < 30; ++i) Tap(run, 0.05f);
        EXPECT_EQ(run.scene().name(), "Welcome");
        ScriptedAds::OnAnotherThread([&] { EXPECT_TRUE(run.ads().EndVideo(result)); });
        for (int i = 0; i < 600 && run.scene().name() != "Main"; ++i) run.RunFrame(0.02f);
        EXPECT_EQ(run.scene().name(), "Main") << static_cast<int>(result);
        run.RunFrames(2);
        EXPECT_EQ(run.StoredInt("play_count", 0), 1);
    }
}

TEST_F(Welcome, TheMainScenesStartShowsNoRepeatOfTheWelcomeAd) {
    ScriptedAds::OnAnotherThread([&] { EXPECT_TRUE(t.ads().FinishLoad(kWelcomeUnit, true)); });
    FillTheBar();
    Tap(t);
    ASSERT_TRUE(t.ads().Close(kWelcomeUnit));
    RunToMain();
    EXPECT_FALSE(t.ads().Close(kWelcomeUnit)) << "the welcome interstitial went with its scene";
    t.RunFrame();
    EXPECT_EQ(MainStarts(), 1);
}

}  // namespace
}  // namespace dl::maintest
