// Ad events reach the app on the main thread, and never after their owner
// is gone; the ad identifiers come from the configuration.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/AdCallbacks.h"
#include "ads/AdIds.h"
#include "platform/Config.h"
#include "platform/Log.h"

namespace dl {
namespace {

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
    std::thread([&] {
        closed(sender, AdEventArgs{});
        result(ShowResult::Skipped);
    }).join();
    EXPECT_EQ(runs, 0);
    queue.Drain();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(AdCallbacks, NothingRunsOnceTheOwnerIsGone) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> late;
    {
        AdCallbacks callbacks(queue);
        callbacks.Plain([&] { ++runs; })();  // posted, then the owner goes
        late = callbacks.Plain([&] { ++runs; });
    }
    std::thread([&] { late(); }).join();  // raised after the owner went
    queue.Drain();
    queue.Drain();
    EXPECT_EQ(runs, 0);
}

TEST(AdIds, TenEntriesInOrderAndMissingOnesEmpty) {
    auto sink = std::make_shared<CapturingLogSink>();
    Log log(sink);
    auto config = Config::FromDefaults({{"ad_ids", "a~1,a~2,w/1,w/2,s/1,s/2,e/1,e/2,b/1,b/2"}}, "test");
    ASSERT_TRUE(config);
    const AdIds ids = AdIds::FromConfig(config.value(), log);
    EXPECT_EQ(ids.APP_ID, "a~1");
    EXPECT_EQ(ids.WELCOME_INTERSTITIAL_ID, "w/1");
    EXPECT_EQ(ids.SAVE_INTERSTITIAL_ID, "s/1");
    EXPECT_EQ(ids.EXIT_INTERSTITIAL_ID, "e/1");
    EXPECT_EQ(ids.BANNER_ID, "b/1");
    EXPECT_EQ(ids.BANNER_ID_ALT, "b/2");
    EXPECT_TRUE(sink->lines().empty());

    ASSERT_TRUE(config->Set("ad_ids=a~1,a~2,w/1"));
    const AdIds few = AdIds::FromConfig(config.value(), log);
    EXPECT_EQ(few.WELCOME_INTERSTITIAL_ID, "w/1");
    EXPECT_EQ(few.SAVE_INTERSTITIAL_ID, "");
    EXPECT_EQ(sink->lines(), std::vector<std::string>{"ad_ids: expected 10 entries, got 3"});
}

// The shipped identifiers keep the ads SDK's forms under one publisher part:
// two application ids "<publisher>~<ten digits>", then eight ad unit ids
// "<publisher>/<ten digits>".
TEST(AdIds, ShippedIdsShareOnePublisherInTheSdksForms) {
    std::ifstream file(std::filesystem::path(DL_TEST_ASSETS) / "config" / "defaults.json");
    auto config = Config::FromDefaults(nlohmann::json::parse(file), "defaults.json");
    ASSERT_TRUE(config);
    auto sink = std::make_shared<CapturingLogSink>();
    Log log(sink);
    const AdIds ids = AdIds::FromConfig(config.value(), log);
    EXPECT_TRUE(sink->lines().empty());
    const std::string all[] = {ids.APP_ID,
                               ids.APP_ID_ALT,
                               ids.WELCOME_INTERSTITIAL_ID,
                               ids.WELCOME_INTERSTITIAL_ID_ALT,
                               ids.SAVE_INTERSTITIAL_ID,
                               ids.SAVE_INTERSTITIAL_ID_ALT,
                               ids.EXIT_INTERSTITIAL_ID,
                               ids.EXIT_INTERSTITIAL_ID_ALT,
                               ids.BANNER_ID,
                               ids.BANNER_ID_ALT};
    const std::string publisher = ids.APP_ID.substr(0, ids.APP_ID.find('~'));
    EXPECT_FALSE(publisher.empty());
    for (int i = 0; i < AdIds::COUNT; ++i) {
        const std::string form = publisher + (i < 2 ? "~" : "/") + "[0-9]{10}";
        EXPECT_TRUE(std::regex_match(all[i], std::regex(form))) << all[i];
    }
}

}  // namespace
}  // namespace dl
