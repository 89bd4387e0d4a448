// Ad events reach the app on the main thread, and never after their owner
// is gone; the ad identifiers come from the configuration.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <thread>

#include "ads/AdCallbacks.h"
#include "ads/AdIds.h"
#include "platform/Config.h"
#include "platform/Log.h"

namespace dl {
namespace {

// Serves only as the sender argument of an ad event. Its methods do nothing, since the callbacks
// under test never look at the sender.
struct NullInterstitial : InterstitialAd {
    void LoadAd(const AdRequest&) override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void OnAdLoaded(AdEventHandler) override {}
    void OnAdClosed(AdEventHandler) override {}
};

TEST(AdCallbacks, WorkRaisedOnAnotherThreadRunsInTheQueueStepOnTheMainThread) {
    MainThreadQueue queue;
    AdCallbacks callbacks(queue);
    std::thread::id ranOn;
    int runs = 0;
    const AdEventHandler closed = callbacks.Event([&] {
        ranOn = std::this_thread::get_id();
        ++runs;
    });
    const auto result = callbacks.Result([&] { ++runs; });
    NullInterstitial sender;
    // Both handlers are raised on a second thread, which is joined before the checks. A count
    // still at 0 then proves that the work was queued and not run in place.
    std::thread([&] {
        closed(sender, AdEventArgs{});
        result(ShowResult::Skipped);
    }).join();
    EXPECT_EQ(runs, 0);
    queue.Drain();
    // One run from the closed event and one from the result.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(AdCallbacks, NothingRunsOnceTheOwnerIsGone) {
    MainThreadQueue queue;
    int runs = 0;
    // Declared outside the block so that the wrapped function outlives the AdCallbacks that made
    // it.
    std::function<void()> late;
    {
        AdCallbacks callbacks(queue);
        // The trailing call raises it at once, so its work is already in the queue when the owner
        // is destroyed.
        callbacks.Plain([&] { ++runs; })();  // posted, then the owner goes
        late = callbacks.Plain([&] { ++runs; });
    }
    std::thread([&] { late(); }).join();  // raised after the owner went
    queue.Drain();
    // A second step would run anything the first had put off.
    queue.Drain();
    EXPECT_EQ(runs, 0);
}

TEST(AdIds, TenEntriesInOrderAndMissingOnesEmpty) {
    auto sink = std::make_shared<CapturingLogSink>();
    Log log(sink);
    auto config = Config::FromDefaults({{"ad_ids", "a~1,a~2,w/1,w/2,s/1,s/2,e/1,e/2,b/1,b/2"}}, "test");
    ASSERT_TRUE(config);
    // Entries are taken by position: counting from 0, the app is 0, welcome 2, save 4, exit 6, and
    // the banners 8 and 9.
    const AdIds ids = AdIds::FromConfig(config.value(), log);
    EXPECT_EQ(ids.APP_ID, "a~1");
    EXPECT_EQ(ids.WELCOME_INTERSTITIAL_ID, "w/1");
    EXPECT_EQ(ids.SAVE_INTERSTITIAL_ID, "s/1");
    EXPECT_EQ(ids.EXIT_INTERSTITIAL_ID, "e/1");
    EXPECT_EQ(ids.BANNER_ID, "b/1");
    EXPECT_EQ(ids.BANNER_ID_ALT, "b/2");
    EXPECT_TRUE(sink->lines().empty());

    ASSERT_TRUE(config->Set("ad_ids=a~1,a~2,w/1"));
    // With three entries position 2 still exists but position 4 does not, so the save identifier
    // is empty. The sink was empty before, so the comparison below also proves that just one line
    // is logged.
    const AdIds few = AdIds::FromConfig(config.value(), log);
    EXPECT_EQ(few.WELCOME_INTERSTITIAL_ID, "w/1");
    EXPECT_EQ(few.SAVE_INTERSTITIAL_ID, "");
    EXPECT_EQ(sink->lines(), std::vector<std::string>{"ad_ids: expected 10 entries, got 3"});
}

}  // namespace
}  // namespace dl
