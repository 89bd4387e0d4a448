// House ads: loads and video fetches complete on the worker after their
// latency and fill by a seeded draw; a shown card covers the screen until
// the pointer or a script ends it; a destroyed ad object or a shut-down SDK
// raises nothing more.

#include <gtest/gtest.h>

#include <imgui.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/HouseAds.h"
#include "platform/ui/UiContext.h"

namespace dl {
namespace {

using namespace std::chrono_literals;

constexpr glm::vec2 WINDOW{540, 960};

// Polls `done` until it holds or five seconds have passed.
template <class F>
bool WaitFor(F done) {
    // Five seconds is ample for the short latencies used here, while a fault ends as a failed
    // check and not as a hang.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// What the handlers heard, and on which threads.
class Events {
public:
    // The returned handler keeps a pointer to this object, so an Events must outlive the ads it
    // listens to. Tests with a local one declare it before the ad.
    AdEventHandler Handler(std::string name) {
        return [this, name](InterstitialAd&, const AdEventArgs&) { Note(name); };
    }
    // Results go to their own list, but their threads join the common one, so AnyOnThisThread
    // covers handlers and results alike.
    std::function<void(ShowResult)> Result() {
        return [this](ShowResult result) {
            std::lock_guard lock(mutex_);
            results_.push_back(result);
            threads_.push_back(std::this_thread::get_id());
        };
    }
    void Note(const std::string& name) {
        std::lock_guard lock(mutex_);
        names_.push_back(name);
        threads_.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, because the worker may append while the test compares.
    std::vector<std::string> names() {
        std::lock_guard lock(mutex_);
        return names_;
    }
    std::vector<ShowResult> results() {
        std::lock_guard lock(mutex_);
        return results_;
    }
    // Whether any event was raised on this (the test's) thread.
    bool AnyOnThisThread() {
        std::lock_guard lock(mutex_);
        return std::find(threads_.begin(), threads_.end(), std::this_thread::get_id()) != threads_.end();
    }

private:
    std::mutex mutex_;
    std::vector<std::string> names_;
    std::vector<ShowResult> results_;
    std::vector<std::thread::id> threads_;
};

HouseAdsDesc TestDesc() {
    HouseAdsDesc desc;
    // The first number sets how often a load fills, from 0 for never to 100 for always; the second
    // is the latency. "slow" is meant to stay loading for the whole of a test.
    desc.units = {{"fill", {100, 1}}, {"instant", {100, 0}}, {"empty", {0, 1}}, {"slow", {100, 60000}}};
    desc.video = {100, 1};
    desc.videoSeconds = 2.0f;
    return desc;
}

class HouseAdsTest : public ::testing::Test {
protected:
    // The index follows creation order among the interstitials that still exist, so destroying an
    // earlier one moves the later ones down.
    std::string InterstitialState(std::size_t i = 0) const {
        return ads->States()["interstitials"][i]["state"].get<std::string>();
    }
    std::string VideoState() const { return ads->States()["video"]["state"].get<std::string>(); }
    // Waits until the worker has run everything that was due when it was called.
    void Sync() {
        std::atomic<bool> done = false;
        // The callback is itself run by the worker, behind what was already due. Tests call this
        // before checking that something did not happen, as an unwanted event would have been
        // noted by then.
        ads->Initialize([&] { done = true; });
        ASSERT_TRUE(WaitFor([&] { return done.load(); }));
    }
    // An interstitial on `unit` whose loaded and closed handlers note
    // "<name>.loaded" and "<name>.closed".
    std::unique_ptr<InterstitialAd> Interstitial(const std::string& unit, const std::string& name) {
        auto ad = ads->CreateInterstitial(unit);
        ad->OnAdLoaded(events.Handler(name + ".loaded"));
        ad->OnAdClosed(events.Handler(name + ".closed"));
        return ad;
    }
    std::unique_ptr<InterstitialAd> Loaded(const std::string& name) {
        auto ad = Interstitial("fill", name);
        ad->LoadAd(AdRequest::Builder().Build());
        // Waits for the state and not for the event. A test that compares the noted names has to
        // wait for those separately, by count or through Sync.
        EXPECT_TRUE(WaitFor([&] { return ad->IsLoaded(); }));
        return ad;
    }
    // May be called again after a video has ended, as the loop in the EndVideo test does.
    void ReadyVideo() {
        ads->Initialize("game", true);
        ASSERT_TRUE(WaitFor([&] { return ads->IsReady(); }));
    }

    Log log{std::make_shared<RecordingLogSink>(nullptr)};
    Events events;
    // Declared last so that it is destroyed first, while the events and the log that its worker
    // may still use exist.
    std::unique_ptr<HouseAds> ads = std::make_unique<HouseAds>(TestDesc(), log);
};

TEST_F(HouseAdsTest, InterstitialLoadsFillByUnitAndRaiseOnTheWorker) {
    struct Case {
        const char* unit;
        const char* state;
        bool raised;
    };
    const Case cases[] = {
        {"fill", "loaded", true},
        {"instant", "loaded", true},  // no latency: still not inside LoadAd
        {"empty", "failed", false},
        {"not listed", "failed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // Each case has its own list, and the ad is destroyed at the end of the round, so index 0
        // is again the ad under test in the next one.
        Events heard;
        auto ad = ads->CreateInterstitial(c.unit);
        ad->OnAdLoaded(heard.Handler("first"));
        ad->OnAdLoaded(heard.Handler("second"));
        ad->LoadAd(AdRequest::Builder().Build());
        // Any end of loading will do here; the exact state is compared below, which gives a
        // clearer message than a wait that runs out.
        ASSERT_TRUE(WaitFor([&] { return InterstitialState() != "loading"; }));
        // The state may change before the handlers have run, so this lets them finish, and also
        // gives a wrong event of a failed load time to show up.
        Sync();
        EXPECT_EQ(InterstitialState(), c.state);
        EXPECT_EQ(ad->IsLoaded(), c.raised);
        // Both handlers hear the same load, in the order in which they were added.
        const std::vector<std::string> raised = {"first", "second"};
        EXPECT_EQ(heard.names(), c.raised ? raised : std::vector<std::string>{});
        EXPECT_FALSE(heard.AnyOnThisThread());
    }
}

TEST_F(HouseAdsTest, ShownInterstitialCoversTheScreenUntilClosed) {
    auto ad = Loaded("a");
    EXPECT_FALSE(ads->Modal());
    ad->Show();
    EXPECT_TRUE(ads->Modal());
    // Showing uses the ad up: from here on it is not loaded, and it needs another LoadAd before it
    // can be shown again.
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(InterstitialState(), "showing");

    ASSERT_TRUE(ads->CloseInterstitial());
    EXPECT_FALSE(ads->Modal());
    EXPECT_EQ(InterstitialState(), "closed");
    // The screen is free as soon as CloseInterstitial returns, but the closed event comes from the
    // worker and has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return events.names().size() == 2; }));
    EXPECT_EQ(events.names(), (std::vector<std::string>{"a.loaded", "a.closed"}));
    EXPECT_FALSE(events.AnyOnThisThread());

    const Status again = ads->CloseInterstitial();
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().message, "no interstitial on screen");

    // The same object goes through a second round: closing does not end its use, and its handlers
    // stay attached.
    ad->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(WaitFor([&] { return ad->IsLoaded(); }));
    ASSERT_TRUE(WaitFor([&] { return events.names().size() == 3; }));
    EXPECT_EQ(events.names().back(), "a.loaded");
    ad->Show();
    EXPECT_TRUE(ads->Modal());
}

TEST_F(HouseAdsTest, ShowWithoutALoadedAdDoesNothing) {
    auto fresh = Interstitial("fill", "fresh");
    auto empty = Interstitial("empty", "empty");
    empty->LoadAd(AdRequest::Builder().Build());
    // Index 1 is the second ad created. The two made further down get indexes 2 and 3.
    ASSERT_TRUE(WaitFor([&] { return InterstitialState(1) == "failed"; }));
    fresh->Show();
    empty->Show();
    EXPECT_FALSE(ads->Modal());
    EXPECT_EQ(InterstitialState(0), "created");
    EXPECT_EQ(InterstitialState(1), "failed");

    // One card at a time: a second loaded interstitial waits its turn.
    auto first = Loaded("first");
    auto second = Loaded("second");
    first->Show();
    second->Show();
    // The refused Show leaves the second ad loaded, so it is not used up and can be shown later.
    EXPECT_EQ(InterstitialState(2), "showing");
    EXPECT_EQ(InterstitialState(3), "loaded");
}

TEST_F(HouseAdsTest, DestroyedInterstitialNeverHearsItsPendingEvents) {
    auto loading = Interstitial("fill", "loading");
    auto closing = Loaded("closing");
    auto later = Interstitial("fill", "later");
    // Keeps the worker busy while the events are made pending and dropped.
    std::atomic<bool> busy = false;
    std::atomic<bool> open = false;
    // This ad's handler blocks the worker until the test sets the flag. A load and a closed event
    // can then pile up for two other ads and be dropped before either is raised. The handler's own
    // wait is bounded, so a failed check cannot leave the worker blocked for good.
    auto gate = ads->CreateInterstitial("instant");
    gate->OnAdLoaded([&](InterstitialAd&, const AdEventArgs&) {
        busy = true;
        WaitFor([&] { return open.load(); });
    });
    gate->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(WaitFor([&] { return busy.load(); }));

    loading->LoadAd(AdRequest::Builder().Build());
    closing->Show();
    ASSERT_TRUE(ads->CloseInterstitial());
    // The latency of "fill" is 1, so after this pause the load is overdue and only the blocked
    // worker holds it back.
    std::this_thread::sleep_for(5ms);  // the dropped load is due
    loading.reset();
    closing.reset();
    open = true;
    // Loaded after the two were destroyed, so its event shows that the worker has moved on past
    // the place where theirs would have been raised.
    later->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(WaitFor([&] { return later->IsLoaded(); }));
    Sync();
    // "closing.loaded" dates from before the worker was blocked; neither "loading.loaded" nor
    // "closing.closed" may appear.
    EXPECT_EQ(events.names(), (std::vector<std::string>{"closing.loaded", "later.loaded"}));
    // The gate and the later ad remain.
    EXPECT_EQ(ads->States()["interstitials"].size(), 2u);
}

TEST_F(HouseAdsTest, DestroyingWaitsForAHandlerUnderWay) {
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
    auto ad = ads->CreateInterstitial("fill");
    ad->OnAdLoaded([&](InterstitialAd&, const AdEventArgs&) {
        started = true;
        std::this_thread::sleep_for(50ms);
        finished = true;
    });
    ad->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));
    // The handler is asleep at this point and writes to locals of the test, so the reset must
    // block until it has returned. Without that wait, code could be destroyed together with what
    // its handler still uses.
    ad.reset();
    EXPECT_TRUE(finished);
}

TEST_F(HouseAdsTest, DestroyingTheShownInterstitialUncoversTheScreen) {
    auto ad = Loaded("a");
    ad->Show();
    ad.reset();
    EXPECT_FALSE(ads->Modal());
    // With its ad gone there is no card to close, so the call reports an error.
    EXPECT_FALSE(ads->CloseInterstitial());
}

TEST_F(HouseAdsTest, VideoFetchFillsByPlacement) {
    struct Case {
        const char* what;
        HouseAdsPlacement video;
        const char* state;
    };
    const Case cases[] = {
        {"always fills", {100, 1}, "ready"},
        {"never fills", {0, 1}, "empty"},
        {"still fetching", {100, 60000}, "loading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseAdsDesc desc = TestDesc();
        desc.video = c.video;
        // A separate object for each case, since the placement is given at construction. In the
        // last case it is destroyed with its fetch still pending, and that must not wait for the
        // latency to pass.
        HouseAds video(desc, log);
        EXPECT_EQ(video.States()["video"], (nlohmann::json{{"state", "idle"}, {"ready", false}}));
        video.Initialize("game", false);
        // The slow case would only run out the wait, so it is checked at once, while the fetch is
        // under way.
        if (std::string(c.state) != "loading") {
            ASSERT_TRUE(WaitFor([&] { return video.States()["video"]["state"] != "loading"; }));
        }
        const bool ready = std::string(c.state) == "ready";
        EXPECT_EQ(video.States()["video"], (nlohmann::json{{"state", c.state}, {"ready", ready}}));
        EXPECT_EQ(video.IsReady(), ready);
    }
}

TEST_F(HouseAdsTest, VideoCountdownFinishesOnceAndFetchesAgain) {
    ReadyVideo();
    ads->Show({events.Result()});
    EXPECT_TRUE(ads->Modal());
    // The fetched video is used up by showing it, so it stops being ready while still on screen.
    EXPECT_FALSE(ads->IsReady());
    EXPECT_EQ(VideoState(), "showing");

    // The video lasts 2 seconds: after 1.5 it still has half a second to go, and the next step
    // brings the total to 2.5, past the end.
    ads->Update(1.5f);
    // Gives a result raised too early the time to arrive before the list is checked.
    Sync();
    EXPECT_TRUE(events.results().empty());
    EXPECT_TRUE(ads->Modal());

    ads->Update(1.0f);
    EXPECT_FALSE(ads->Modal());
    // The video has already ended; this extra step must not produce a second result.
    ads->Update(1.0f);
    // Ready again without another Initialize: the end of a video starts the next fetch by itself.
    ASSERT_TRUE(WaitFor([&] { return ads->IsReady(); }));
    Sync();
    EXPECT_EQ(events.results(), std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(events.AnyOnThisThread());
}

TEST_F(HouseAdsTest, EndVideoEndsItWithThatResult) {
    for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) {
        ReadyVideo();
        Events heard;
        ads->Show({heard.Result()});
        ASSERT_TRUE(ads->EndVideo(result));
        EXPECT_FALSE(ads->Modal());
        // Longer than the whole video, so a countdown left running would add Finished to the
        // results.
        ads->Update(5.0f);
        ASSERT_TRUE(WaitFor([&] { return ads->IsReady(); }));
        Sync();
        EXPECT_EQ(heard.results(), std::vector<ShowResult>{result});
        EXPECT_FALSE(heard.AnyOnThisThread());
    }
    const Status none = ads->EndVideo(ShowResult::Skipped);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message, "no video on screen");
}

TEST_F(HouseAdsTest, VideoShowWithoutAReadyVideoFails) {
    // Even a refusal is reported through the callback, and by the worker, not from inside Show.
    ads->Show({events.Result()});  // not initialised
    auto card = Loaded("card");
    ReadyVideo();
    card->Show();
    // The video is ready this time, and only the card stands in the way. The refusal uses up
    // neither: the video stays ready and the card stays up.
    ads->Show({events.Result()});  // an interstitial covers the screen
    ASSERT_TRUE(WaitFor([&] { return events.results().size() == 2; }));
    EXPECT_EQ(events.results(), (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
    EXPECT_FALSE(events.AnyOnThisThread());
    EXPECT_TRUE(ads->IsReady());
    EXPECT_EQ(InterstitialState(), "showing");
}

TEST_F(HouseAdsTest, PointerClosesTheCardAndSkipsTheVideo) {
    const ScreenRect close = HouseAds::CloseBox(WINDOW);
    const ScreenRect skip = HouseAds::SkipBox(WINDOW);
    // Both boxes must be large enough for a finger and lie in the upper right: for this window,
    // right of x = 270 and above y = 240.
    for (const ScreenRect& box : {close, skip}) {
        EXPECT_GE(box.size().x, 48.0f);
        EXPECT_GE(box.size().y, 48.0f);
        EXPECT_GE(box.min.y, 0.0f);
        EXPECT_LE(box.max.x, WINDOW.x);
        EXPECT_GT(box.min.x, WINDOW.x / 2);
        EXPECT_LT(box.max.y, WINDOW.y / 4);
    }
    const glm::vec2 middle = WINDOW / 2.0f;
    // With nothing on screen the pointer is not taken, even inside the box, so input reaches
    // whatever is below.
    EXPECT_FALSE(ads->HandlePointer(close.center(), true, true, WINDOW));

    auto ad = Loaded("a");
    ad->Show();
    // A shown card takes all of these pointer calls, but the middle of it does not close it.
    EXPECT_TRUE(ads->HandlePointer(middle, true, true, WINDOW));
    // The second flag is what sets the button off: with it clear the card stays, and with it set
    // the card closes even though the first flag is clear.
    EXPECT_TRUE(ads->HandlePointer(close.center(), true, false, WINDOW));
    EXPECT_TRUE(ads->Modal());
    EXPECT_TRUE(ads->HandlePointer(close.center(), false, true, WINDOW));
    EXPECT_FALSE(ads->Modal());
    EXPECT_EQ(InterstitialState(), "closed");

    ReadyVideo();
    ads->Show({events.Result()});
    EXPECT_TRUE(ads->HandlePointer(middle, true, true, WINDOW));
    EXPECT_TRUE(ads->HandlePointer(skip.center(), true, false, WINDOW));
    EXPECT_TRUE(ads->Modal());
    // The video's button follows the same pattern, and its result is Skipped, not Finished.
    EXPECT_TRUE(ads->HandlePointer(skip.center(), false, true, WINDOW));
    EXPECT_FALSE(ads->Modal());
    ASSERT_TRUE(WaitFor([&] { return !events.results().empty(); }));
    EXPECT_EQ(events.results(), std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(HouseAdsTest, LoadedBannerTakesTheBottomStrip) {
    auto empty = ads->CreateBanner("empty", AdSize::FullWidth(), AdPosition::Bottom);
    empty->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(WaitFor([&] { return ads->States()["banners"][0]["state"] == "failed"; }));
    // A banner that failed to load takes no height, and a pointer where it would have been passes
    // through.
    EXPECT_EQ(ads->BannerHeight(WINDOW), 0.0f);
    EXPECT_FALSE(ads->HandlePointer({270, 950}, true, false, WINDOW));

    auto banner = ads->CreateBanner("fill", AdSize::FullWidth(), AdPosition::Bottom);
    banner->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(WaitFor([&] { return ads->BannerHeight(WINDOW) > 0; }));
    struct Case {
        glm::vec2 window;
        float height;
    };
    // The height is the width times 0.15625, then held within the limits: 540 gives 84.375, while
    // 240 gives 37.5 and is raised to 50. A width of 1600 gives 250, which is cut to 12% of 500,
    // or 60.
    const Case cases[] = {
        {{540, 960}, 84.375f},
        {{1080, 1920}, 168.75f},
        {{240, 960}, 50.0f},    // never shorter than 50
        {{1600, 500}, 60.0f},   // never more than 12% of the height
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ads->BannerHeight(c.window), c.height);
    // The strip starts at 960 - 84.375 = 875.625, so y = 950 is inside it and y = 860 is above it.
    EXPECT_TRUE(ads->HandlePointer({270, 950}, true, false, WINDOW));
    EXPECT_FALSE(ads->HandlePointer({270, 860}, true, false, WINDOW));

    banner.reset();
    EXPECT_EQ(ads->BannerHeight(WINDOW), 0.0f);
}

TEST_F(HouseAdsTest, StatesNameEveryObjectInCreationOrder) {
    EXPECT_EQ(ads->States(), nlohmann::json::parse(R"({"banners": [], "interstitials": [],
                                                       "video": {"state": "idle", "ready": false}})"));
    auto banner = ads->CreateBanner("slow", AdSize::FullWidth(), AdPosition::Bottom);
    auto shown = Interstitial("fill", "shown");
    auto empty = Interstitial("empty", "empty");
    auto slow = Interstitial("slow", "slow");
    auto idle = Interstitial("fill", "idle");
    banner->LoadAd(AdRequest::Builder().Build());
    shown->LoadAd(AdRequest::Builder().Build());
    empty->LoadAd(AdRequest::Builder().Build());
    slow->LoadAd(AdRequest::Builder().Build());
    // Waits only for the two loads that end; "slow" stays loading and "idle" is never asked to
    // load, which gives the expected list four different states.
    ASSERT_TRUE(WaitFor([&] { return shown->IsLoaded() && InterstitialState(1) == "failed"; }));
    ReadyVideo();
    EXPECT_EQ(ads->States(), nlohmann::json::parse(R"({
        "banners": [{"unit": "slow", "state": "loading"}],
        "interstitials": [{"unit": "fill", "state": "loaded"}, {"unit": "empty", "state": "failed"},
                          {"unit": "slow", "state": "loading"}, {"unit": "fill", "state": "created"}],
        "video": {"state": "ready", "ready": true}})"));

    shown->Show();
    EXPECT_EQ(InterstitialState(0), "showing");
    ASSERT_TRUE(ads->CloseInterstitial());
    EXPECT_EQ(InterstitialState(0), "closed");
    ads->Show({events.Result()});
    EXPECT_EQ(ads->States()["video"], nlohmann::json::parse(R"({"state": "showing", "ready": false})"));

    // Destroying the second ad closes the gap: "slow" moves from index 2 to 1, and the order of
    // the rest is kept.
    empty.reset();
    EXPECT_EQ(ads->States()["interstitials"],
              nlohmann::json::parse(R"([{"unit": "fill", "state": "closed"}, {"unit": "slow", "state": "loading"},
                                        {"unit": "fill", "state": "created"}])"));
}

TEST_F(HouseAdsTest, FillDrawsFollowTheSeed) {
    HouseAdsDesc desc = TestDesc();
    desc.units = {{"half", {50, 0}}};
    desc.seed = 7;
    // Builds a new object each time it is called, so the draws start again from the seed. Each
    // load is waited for before the next, which leaves no question of the order in which the draws
    // are made.
    auto outcomes = [&] {
        HouseAds half(desc, log);
        auto ad = half.CreateInterstitial("half");
        std::vector<bool> filled;
        for (int i = 0; i < 24; ++i) {
            ad->LoadAd(AdRequest::Builder().Build());
            EXPECT_TRUE(WaitFor([&] { return half.States()["interstitials"][0]["state"] != "loading"; }));
            filled.push_back(ad->IsLoaded());
        }
        return filled;
    };
    const std::vector<bool> first = outcomes();
    EXPECT_EQ(outcomes(), first);
    // Without these two checks an object that always filled, or never did, would pass as
    // repeatable. The seed is fixed, so the outcome cannot vary from run to run.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(HouseAdsTest, ShutdownStopsEveryEvent) {
    std::atomic<int> initialised = 0;
    auto ad = Interstitial("slow", "slow");
    ad->LoadAd(AdRequest::Builder().Build());
    // The slow load is still pending here and must be dropped without waiting for it.
    ads->Shutdown();

    ads->Initialize([&] { ++initialised; });
    // Before a shutdown a refused Show reports Failed; after it, nothing is raised at all, not
    // even that.
    ads->Show({events.Result()});
    auto later = Interstitial("instant", "later");
    later->LoadAd(AdRequest::Builder().Build());
    ads->Shutdown();  // again: nothing left to stop
    std::this_thread::sleep_for(20ms);  // a worker still running would have raised "later" by now
    EXPECT_EQ(initialised, 0);
    EXPECT_TRUE(events.names().empty());
    EXPECT_TRUE(events.results().empty());
}

// Draws one ImGui frame's foreground list and returns its vertices.
std::vector<ImDrawVert> DrawFrame(HouseAds& ads) {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui needs a display size and a time step before NewFrame.
    io.DisplaySize = ImVec2(WINDOW.x, WINDOW.y);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    ads.Draw(list, WINDOW);
    // Copied before the frame ends, as ImGui reuses the list's buffer for later frames. Render
    // then closes the frame so that the next NewFrame is allowed.
    std::vector<ImDrawVert> vertices(list.VtxBuffer.begin(), list.VtxBuffer.end());
    ImGui::Render();
    return vertices;
}

TEST_F(HouseAdsTest, DrawsWhatIsOnScreen) {
    // Must exist before the first DrawFrame, which works on the current ImGui context.
    UiContext ui;
    EXPECT_TRUE(DrawFrame(*ads).empty());

    auto banner = ads->CreateBanner("fill", AdSize::FullWidth(), AdPosition::Bottom);
    banner->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(WaitFor([&] { return ads->BannerHeight(WINDOW) > 0; }));
    const std::vector<ImDrawVert> strip = DrawFrame(*ads);
    ASSERT_FALSE(strip.empty());
    const float top = WINDOW.y - ads->BannerHeight(WINDOW);
    for (const ImDrawVert& v : strip) {
        // The top edge is 875.625; rounding down to 875 leaves room for an edge that is drawn on a
        // whole pixel.
        ASSERT_GE(v.pos.y, std::floor(top));
        ASSERT_LE(v.pos.y, WINDOW.y);
    }

    auto ad = Loaded("a");
    ad->Show();
    const std::vector<ImDrawVert> card = DrawFrame(*ads);
    EXPECT_GT(card.size(), strip.size());
    // A vertex in the topmost pixel row shows that the card reaches the upper edge, which the
    // banner alone never does.
    EXPECT_TRUE(std::any_of(card.begin(), card.end(), [](const ImDrawVert& v) { return v.pos.y < 1.0f; }));
    ASSERT_TRUE(ads->CloseInterstitial());

    ReadyVideo();
    ads->Show({events.Result()});
    const std::vector<ImDrawVert> start = DrawFrame(*ads);
    // A quarter of the video's 2 seconds, so it is still on screen for the second frame and only
    // the picture has changed.
    ads->Update(0.5f);
    const std::vector<ImDrawVert> later = DrawFrame(*ads);
    EXPECT_GT(start.size(), strip.size());
    // The blocks move.
    EXPECT_FALSE(std::equal(start.begin(), start.end(), later.begin(), later.end(),
                            [](const ImDrawVert& a, const ImDrawVert& b) {
                                return a.pos.x == b.pos.x && a.pos.y == b.pos.y;
                            }));
}

}  // namespace
}  // namespace dl
