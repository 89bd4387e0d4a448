// AdGate on its own: which ad it prefers, when the user goes through, and
// the pacing, on a clock the test moves.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/AdGate.h"
#include "platform/FrameClock.h"
#include "tests/support/ScriptedAds.h"

namespace dl {
namespace {

using testkit::ScriptedAds;

constexpr const char* kUnit = "pub/1";
constexpr float kInterval = 120.0f;

// A gate on one interstitial of the scripted SDKs, routed the way its
// owner routes it: the closed event to InterstitialClosed(), the video's
// result to VideoEnded(). `passes` counts the times the user went through.
class GateRig {
public:
    explicit GateRig(bool paced) : interstitial_(ads.CreateInterstitial(kUnit)) {
        interstitial_->OnAdClosed([this](InterstitialAd&, const AdEventArgs&) { gate_->InterstitialClosed(); });
        gate_.emplace(AdGate::Desc{*interstitial_, ads, [this](ShowResult) { gate_->VideoEnded(); },
                                   [this] { ++passes; },
                                   paced ? std::optional(AdPacing{clock, lastAdTime, kInterval}) : std::nullopt});
        interstitial_->LoadAd(AdRequest::Builder().Build());
    }

    AdGate& gate() { return *gate_; }
    // Moves the clock on to `time` in half-second frames, exact in floats.
    void At(double time) {
        while (clock.time() < time) clock.BeginFrame(0.5f);
        ASSERT_EQ(clock.time(), time);
    }
    // Shows whichever ad the gate picks and ends it.
    void RunAndEndTheAd() {
        gate().Run();
        if (ads.Count("show " + std::string(kUnit)) > shownInterstitials_) {
            ++shownInterstitials_;
            ASSERT_TRUE(ads.Close(kUnit));
            ASSERT_TRUE(ads.FinishLoad(kUnit, true));
        } else {
            ASSERT_TRUE(ads.EndVideo(ShowResult::Finished));
        }
    }

    ScriptedAds ads;
    FrameClock clock;
    float lastAdTime = -9999.0f;
    int passes = 0;

private:
    std::unique_ptr<InterstitialAd> interstitial_;
    std::optional<AdGate> gate_;
    int shownInterstitials_ = 0;
};

TEST(AdGate, PrefersTheInterstitialThenAVideoElsePassesAtOnce) {
    const struct {
        bool loaded, videoReady;
        const char* shown;  // the journal's entry for the ad, or null for none
    } cases[] = {
        {true, true, "show pub/1"},
        {true, false, "show pub/1"},
        {false, true, "video-show"},
        {false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loaded " << c.loaded << ", video " << c.videoReady);
        GateRig rig(false);
        ASSERT_TRUE(rig.ads.FinishLoad(kUnit, c.loaded));
        rig.ads.SetVideoReady(c.videoReady);
        rig.gate().Run();
        EXPECT_EQ(rig.passes, c.shown ? 0 : 1) << "through at once only without an ad";
        EXPECT_EQ(rig.ads.Count("show pub/1") + rig.ads.Count("video-show"), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(rig.ads.Count(c.shown), 1);
        }
    }
}

TEST(AdGate, AfterTheInterstitialTheNextLoadStartsBeforeTheUserGoesThrough) {
    GateRig rig(false);
    ASSERT_TRUE(rig.ads.FinishLoad(kUnit, true));
    rig.gate().Run();
    int passesAtReload = -1;
    rig.ads.SetLoadHook([&](const std::string&) { passesAtReload = rig.passes; });
    ASSERT_TRUE(rig.ads.Close(kUnit));
    EXPECT_EQ(passesAtReload, 0);
    EXPECT_EQ(rig.passes, 1);
    EXPECT_EQ(rig.ads.Count("load pub/1"), 2);
}

TEST(AdGate, AfterAVideoTheUserGoesThroughWhateverItsResult) {
    for (const ShowResult result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        GateRig rig(false);
        rig.ads.SetVideoReady(true);
        rig.gate().Run();
        ASSERT_EQ(rig.passes, 0);
        ASSERT_TRUE(rig.ads.EndVideo(result));
        EXPECT_EQ(rig.passes, 1) << static_cast<int>(result);
        EXPECT_EQ(rig.ads.Count("load pub/1"), 1) << "a video reloads no interstitial";
    }
}

TEST(AdGate, WithoutPacingEveryRunShowsTheAdThereIs) {
    GateRig rig(false);
    rig.ads.SetVideoReady(true);
    ASSERT_TRUE(rig.ads.FinishLoad(kUnit, true));
    for (int i = 0; i < 3; ++i) rig.RunAndEndTheAd();
    EXPECT_EQ(rig.ads.Count("show pub/1"), 3);
    EXPECT_EQ(rig.passes, 3);
    EXPECT_EQ(rig.lastAdTime, -9999.0f) << "not the gate's to touch";
}

// An ad at 10 s, then a press some seconds later: strictly more than the
// interval shows the next ad, of either kind.
TEST(AdGate, PacingIsStrictlyMoreThanTheIntervalAndCountsBothKinds) {
    struct Case {
        bool firstIsVideo;
        double later;
        bool ad;
    };
    const Case cases[] = {
        {false, 0.5, false}, {false, 119.5, false}, {false, 120.0, false}, {false, 120.5, true},
        {true, 120.0, false}, {true, 120.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.firstIsVideo ? "video" : "interstitial") << " then +" << c.later);
        GateRig rig(true);
        rig.ads.SetVideoReady(true);
        if (!c.firstIsVideo) {
            ASSERT_TRUE(rig.ads.FinishLoad(kUnit, true));
        }
        rig.At(10.0);
        rig.RunAndEndTheAd();
        ASSERT_EQ(rig.lastAdTime, 10.0f);
        if (c.firstIsVideo) {
            ASSERT_TRUE(rig.ads.FinishLoad(kUnit, true)) << "the first load, still pending";
        }
        const int passes = rig.passes;
        const int ads = rig.ads.Count("show pub/1") + rig.ads.Count("video-show");

        rig.At(10.0 + c.later);
        rig.gate().Run();
        EXPECT_EQ(rig.ads.Count("show pub/1") + rig.ads.Count("video-show"), ads + (c.ad ? 1 : 0));
        EXPECT_EQ(rig.passes, passes + (c.ad ? 0 : 1)) << "inside the window the user goes through at once";
        EXPECT_EQ(rig.lastAdTime, c.ad ? static_cast<float>(10.0 + c.later) : 10.0f);
    }
}

TEST(AdGate, PacingRecordsWhenTheAdStartsNotWhenItEnds) {
    GateRig rig(true);
    ASSERT_TRUE(rig.ads.FinishLoad(kUnit, true));
    rig.At(3.0);
    rig.gate().Run();
    rig.At(60.0);
    ASSERT_TRUE(rig.ads.Close(kUnit));
    EXPECT_EQ(rig.lastAdTime, 3.0f);
    ASSERT_TRUE(rig.ads.FinishLoad(kUnit, true));
    rig.At(123.5);
    rig.gate().Run();
    EXPECT_EQ(rig.ads.Count("show pub/1"), 2) << "120.5 s after the first ad began";
}

}  // namespace
}  // namespace dl
