// The program from its first scene on, with ads filled or none, driven by
// scripts and read back from dumps.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {
using nlohmann::json;

// Fixture that runs the whole program on a script and reads back the JSON it dumps. Data, storage,
// pictures, configuration and cache all lie in the test's own temporary directory, so a run
// neither reads nor changes the user's files.
class ProgramAds : public ::testing::Test {
protected:
    testkit::ProgramRun Run(const std::string& script, const std::string& ads) {
        testkit::WriteTextFile(dir_ / "script.txt", script);
        return testkit::RunDressloft(
            {"--no-draw", "--ads", ads, "--seed", "3", "--data-dir", (dir_ / "data").string(), "--storage-root",
             (dir_ / "storage").string(), "--pictures-dir", (dir_ / "pictures").string(), "--script",
             (dir_ / "script.txt").string()},
            {"XDG_CONFIG_HOME=" + (dir_ / "config").string(), "XDG_CACHE_HOME=" + (dir_ / "cache").string()});
    }
    std::string DumpTo(const std::string& name) { return "dump " + (dir_ / name).string() + "\n"; }
    json Dump(const std::string& name) {
        std::ifstream in(dir_ / name);
        // With exceptions off, a missing or broken dump gives a discarded value instead of
        // throwing here; the test then fails where it uses the value.
        return json::parse(in, nullptr, false);
    }
    // The state of the interstitial whose unit is the `index`-th created.
    static std::string Interstitial(const json& dump, int index) {
        return dump["ads"]["interstitials"][index]["state"].get<std::string>();
    }
    testkit::TempDir dir_{"dl-ads"};
};

TEST_F(ProgramAds, WithoutAdsTheWelcomeSceneLeadsToMainAfterOneTap) {
    // The bar needs 101 steps of 0.03 s and then 0.2 s, about 3.23 s in all. The dump after 1 s
    // therefore falls inside it, and the one after 4 s finds the scene ready for the tap.
    auto r = Run("wait 1\n" + DumpTo("loading.json") + "wait 3\n" + DumpTo("ready.json") +
                     "click 270 480\nwait 1\n" + DumpTo("main.json"),
                 "none");
    ASSERT_EQ(r.status, 0) << r.err;
    const json loading = Dump("loading.json");
    EXPECT_EQ(loading["scene"], "Welcome");
    EXPECT_EQ(loading["objects"]["Canvas/TapToContinue"]["active"], false);
    const json ready = Dump("ready.json");
    EXPECT_EQ(ready["objects"]["Canvas/TapToContinue"]["active"], true);
    EXPECT_EQ(ready["images"]["Canvas/ProgressBar/Fill"]["fill"], 1.0);
    const json main = Dump("main.json");
    EXPECT_EQ(main["scene"], "Main");
    EXPECT_EQ(main["settings"]["play_count"], 1);
}

TEST_F(ProgramAds, FilledAdsShowAtEachGateAndTheAppGoesOnWhenTheyClose) {
    // The first wait of 4 s outlasts the bar's 3.23 s, so the click counts as the tap that opens
    // the welcome gate. Each later stage presses a button or key, dumps while the ad is up, closes
    // the ad and waits for the text of what follows.
    const std::string script =
        // Welcome: the bar, the tap, the welcome interstitial.
        "wait 4\nwait-real 0.5\nclick 270 480\nframes 2\n" + DumpTo("welcome.json") +
        "ad close\nwait-for HERO 9 10\nwait-real 0.5\n" + DumpTo("main.json") +
        // The save gate.
        "tap-figure 0\nframes 2\nclick-handler ButtonSavePressed\nframes 2\n" + DumpTo("save-ad.json") +
        "ad close\nwait-for SAVE SKIN 10\n" + DumpTo("save-panel.json") +
        // Within 120 s: the panel at once.
        "click-handler ButtonClosePanelSavePressed\nclick-handler ButtonSavePressed\nframes 1\n" +
        DumpTo("save-again.json") +
        // The back key, unpaced.
        "click-handler ButtonClosePanelSavePressed\nkey back\nframes 2\n" + DumpTo("exit-ad.json") +
        "ad close\nwait-for Leave Dressloft? 10\n" + DumpTo("exit-panel.json");
    auto r = Run(script, "all");
    ASSERT_EQ(r.status, 0) << r.err;

    const json welcome = Dump("welcome.json");
    EXPECT_EQ(welcome["scene"], "Welcome");
    // In this scene index 0 is the welcome interstitial.
    EXPECT_EQ(Interstitial(welcome, 0), "showing");

    const json main = Dump("main.json");
    EXPECT_EQ(main["scene"], "Main");
    EXPECT_EQ(main["ads"]["banners"][0]["state"], "loaded");
    // The numbering has started afresh: the welcome ad went with its scene, so index 0 is now the
    // save unit and index 1 the exit unit.
    EXPECT_EQ(Interstitial(main, 0), "loaded") << "save";
    EXPECT_EQ(Interstitial(main, 1), "loaded") << "exit";

    const json saveAd = Dump("save-ad.json");
    EXPECT_EQ(Interstitial(saveAd, 0), "showing");
    // The panel stays hidden while the ad is up; it opens only after the close.
    EXPECT_EQ(saveAd["objects"]["Canvas/PanelSave"]["active"], false);
    // Kept for the comparison with the later dump, where an unchanged time means that the second
    // press showed no ad.
    const float adTime = saveAd["components"]["Manager#SceneMainManager"]["lastAdTime"].get<float>();
    EXPECT_GT(adTime, 0.0f);

    const json savePanel = Dump("save-panel.json");
    EXPECT_EQ(savePanel["objects"]["Canvas/PanelSave"]["active"], true);
    // Only "closed" is ruled out, because how far the new load has come by now depends on timing.
    EXPECT_NE(Interstitial(savePanel, 0), "closed") << "reloaded after closing";

    const json again = Dump("save-again.json");
    EXPECT_EQ(again["objects"]["Canvas/PanelSave"]["active"], true);
    EXPECT_NE(Interstitial(again, 0), "showing");
    EXPECT_EQ(again["ads"]["video"]["state"], "ready") << "no video either within 120 s";
    EXPECT_EQ(again["components"]["Manager#SceneMainManager"]["lastAdTime"].get<float>(), adTime);

    const json exitAd = Dump("exit-ad.json");
    // The exit ad shows although the save ad ran moments ago: the 120 s pause does not hold for
    // this gate.
    EXPECT_EQ(Interstitial(exitAd, 1), "showing");
    EXPECT_EQ(exitAd["objects"]["Canvas/PanelExit"]["active"], false);
    EXPECT_EQ(Dump("exit-panel.json")["objects"]["Canvas/PanelExit"]["active"], true);
}

TEST_F(ProgramAds, AdCommandsWithNothingOnScreenFailTheScript) {
    auto r = Run("ad close\n", "none");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1:"), std::string::npos) << r.err;
    // Needs a run of its own, since the first error ends a script.
    r = Run("ad skip\n", "none");
    EXPECT_EQ(r.status, 2);
}

}  // namespace
}  // namespace dl
