// Index of this file:
//   The ad objects
//   Life, draws and events
//   Banners and interstitials
//   Video
//   Screen
//   Scripts and dumps

#include "platform/desktop/HouseAds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/Log.h"
#include "platform/desktop/HouseAdCards.h"

namespace dl {

namespace cards = house_ad_cards;

// ---- The ad objects ----

struct HouseAds::Ad {
    Ad(std::string unitId, bool isBanner, HouseAdsPlacement p)
        : unit(std::move(unitId)), banner(isBanner), placement(p) {}

    // These three never change after construction, so jobs read them without the lock.
    const std::string unit;
    const bool banner;
    const HouseAdsPlacement placement;
    // Guarded by HouseAds::mutex_:
    AdState state = AdState::Created;
    bool alive = true;  // its object has not been destroyed
    int theme = 0;
    // Set by the Interstitial constructor and null for banners. Raise never reaches it for a
    // banner, whose handler lists stay empty.
    InterstitialAd* sender = nullptr;
    // Its pending jobs, cancelled with it. One of each at most: a load is
    // scheduled only after the last one ran, and a second close needs a
    // load that runs after the first close's job.
    DelayedJobs::Handle loadJob = 0;
    DelayedJobs::Handle closeJob = 0;
    std::vector<AdEventHandler> onLoaded;
    std::vector<AdEventHandler> onClosed;
    // Held while its handlers run; the object's destructor takes it to wait
    // for a call under way.
    std::mutex calling;
};

// The caller's handle on a banner. The Ad behind it is shared with the jobs, so a job that
// outlives the handle still has a valid object whose `alive` it can check.
class HouseAds::Banner : public BannerView {
public:
    Banner(HouseAds& ads, std::shared_ptr<Ad> ad) : ads_(ads), ad_(std::move(ad)) {}
    ~Banner() override { ads_.Release(ad_); }
    void LoadAd(const AdRequest&) override { ads_.Load(ad_); }

private:
    HouseAds& ads_;
    std::shared_ptr<Ad> ad_;
};

class HouseAds::Interstitial : public InterstitialAd {
public:
    Interstitial(HouseAds& ads, std::shared_ptr<Ad> ad) : ads_(ads), ad_(std::move(ad)) {
        std::lock_guard lock(ads_.mutex_);
        ad_->sender = this;
    }
    ~Interstitial() override { ads_.Release(ad_); }
    void LoadAd(const AdRequest&) override { ads_.Load(ad_); }
    bool IsLoaded() const override {
        std::lock_guard lock(ads_.mutex_);
        return ad_->state == AdState::Loaded;
    }
    void Show() override { ads_.ShowInterstitial(ad_); }
    // The load job copies the list when it fills, so a handler added after that is first called at
    // the next load.
    void OnAdLoaded(AdEventHandler handler) override {
        std::lock_guard lock(ads_.mutex_);
        ad_->onLoaded.push_back(std::move(handler));
    }
    void OnAdClosed(AdEventHandler handler) override {
        std::lock_guard lock(ads_.mutex_);
        ad_->onClosed.push_back(std::move(handler));
    }

private:
    HouseAds& ads_;
    std::shared_ptr<Ad> ad_;
};

// ---- Life, draws and events ----

HouseAds::HouseAds(HouseAdsDesc desc, Log& log) : desc_(std::move(desc)), log_(log), random_(desc_.seed) {}

// Jobs capture a raw pointer to this object, so the queue is shut down before any member goes
// away.
HouseAds::~HouseAds() { Shutdown(); }

void HouseAds::Shutdown() { jobs_.Shutdown(); }

// Each call advances random_, so both callers hold mutex_.
bool HouseAds::Fills(const HouseAdsPlacement& placement) { return random_.Range(0, 100) < placement.fillPercent; }

// One counter serves banners, interstitials and videos, so the themes go 0, 1, 2, 0 across all of
// them. Needs mutex_ held.
int HouseAds::NextThemeLocked() { return shows_++ % cards::THEME_COUNT; }

// Runs the handlers without mutex_, so that a handler may call back into the ads, for instance to
// load again. The lock order is `calling`, then mutex_; Release lets go of mutex_ before it waits
// on `calling`, or the two could deadlock.
void HouseAds::Raise(const std::shared_ptr<Ad>& ad, const std::vector<AdEventHandler>& handlers) {
    if (handlers.empty()) return;
    std::lock_guard calling(ad->calling);
    InterstitialAd* sender = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Must come after `calling` is taken. Release clears `alive` first and then waits on
        // `calling`, so either this sees false or the destructor waits until the handlers have
        // returned and `sender` is no longer needed.
        if (!ad->alive) return;
        sender = ad->sender;
    }
    const AdEventArgs args;
    for (const AdEventHandler& handler : handlers) handler(*sender, args);
}

// ---- Banners and interstitials ----

void HouseAds::Initialize(std::function<void()> done) {
    jobs_.Schedule(std::chrono::milliseconds(0), [done = std::move(done)] {
        if (done) done();
    });
}

std::shared_ptr<HouseAds::Ad> HouseAds::AddAd(const std::string& unitId, bool banner) {
    const auto unit = desc_.units.find(unitId);
    // Unit ids without an entry of their own share the otherUnits placement.
    auto ad = std::make_shared<Ad>(unitId, banner, unit != desc_.units.end() ? unit->second : desc_.otherUnits);
    std::lock_guard lock(mutex_);
    ads_.push_back(ad);
    return ad;
}

std::unique_ptr<BannerView> HouseAds::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
    return std::make_unique<Banner>(*this, AddAd(unitId, true));
}

std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<Interstitial>(*this, AddAd(unitId, false));
}

void HouseAds::Release(const std::shared_ptr<Ad>& ad) {
    {
        std::lock_guard lock(mutex_);
        ad->alive = false;
        jobs_.Cancel(ad->loadJob);
        jobs_.Cancel(ad->closeJob);
        std::erase(ads_, ad);
        // Destroying an interstitial while it is on screen takes it down without a closed event.
        if (shown_ == ad) shown_ = nullptr;
    }
    // A job that began before `alive` was cleared finds it so; a handler
    // call that began before ends first.
    std::lock_guard wait(ad->calling);
}

// Does nothing while a load is pending or the ad is on screen. A Loaded ad may be loaded again: it
// goes back to Loading, so a banner leaves the screen until the new load fills.
void HouseAds::Load(const std::shared_ptr<Ad>& ad) {
    std::lock_guard lock(mutex_);
    if (ad->state == AdState::Loading || ad->state == AdState::Showing) return;
    ad->state = AdState::Loading;
    // The handle is stored under the lock that the job takes first, so even a job due at once
    // can't get past its check before loadJob is set.
    ad->loadJob = jobs_.Schedule(std::chrono::milliseconds(ad->placement.latencyMs), [this, ad] {
        std::vector<AdEventHandler> handlers;
        bool filled = false;
        {
            std::lock_guard guard(mutex_);
            if (!ad->alive || ad->state != AdState::Loading) return;
            filled = Fills(ad->placement);
            ad->state = filled ? AdState::Loaded : AdState::Failed;
            // A banner appears as soon as it fills and so takes its theme here; an interstitial
            // takes one when it is shown.
            if (filled && ad->banner) ad->theme = NextThemeLocked();
            // Copied so that Raise can go through the list after mutex_ is released.
            if (filled && !ad->banner) handlers = ad->onLoaded;
        }
        if (!filled) log_.Write("house ads: no fill for ad unit '" + ad->unit + "'");
        Raise(ad, handlers);
    });
}

void HouseAds::ShowInterstitial(const std::shared_ptr<Ad>& ad) {
    std::lock_guard lock(mutex_);
    if (ad->state != AdState::Loaded) return;
    // Only one full-screen ad at a time. The refused ad stays Loaded and can be shown later.
    if (shown_ || video_.state == VideoState::Showing) {
        log_.Write("house ads: interstitial '" + ad->unit + "' not shown: another ad is on screen");
        return;
    }
    ad->state = AdState::Showing;
    ad->theme = NextThemeLocked();
    shown_ = ad;
}

// Needs mutex_ held and shown_ set. The screen is free at once, but the closed handlers run from a
// job, because Raise takes mutex_ itself.
void HouseAds::CloseLocked() {
    const std::shared_ptr<Ad> ad = std::exchange(shown_, nullptr);
    ad->state = AdState::Closed;
    ad->closeJob = jobs_.Schedule(std::chrono::milliseconds(0), [this, ad] {
        std::vector<AdEventHandler> handlers;
        {
            std::lock_guard lock(mutex_);
            // The state isn't checked, unlike in the load job: the ad may already be loading
            // again, and its handlers are still owed this event.
            if (!ad->alive) return;
            handlers = ad->onClosed;
        }
        Raise(ad, handlers);
    });
}

// The earliest created of the loaded banners wins, so at most one is on screen. The pointer is
// good only while mutex_ is held.
const HouseAds::Ad* HouseAds::ShownBannerLocked() const {
    for (const auto& ad : ads_) {
        if (ad->banner && ad->state == AdState::Loaded) return ad.get();
    }
    return nullptr;
}

// ---- Video ----

void HouseAds::Initialize(const std::string&, bool) {
    std::lock_guard lock(mutex_);
    // A repeated call finds a state other than Idle and starts no second fetch.
    if (video_.state == VideoState::Idle) FetchVideoLocked();
}

void HouseAds::FetchVideoLocked() {
    video_.state = VideoState::Loading;
    jobs_.Schedule(std::chrono::milliseconds(desc_.video.latencyMs), [this] {
        bool filled = false;
        {
            std::lock_guard lock(mutex_);
            if (video_.state != VideoState::Loading) return;
            filled = Fills(desc_.video);
            video_.state = filled ? VideoState::Ready : VideoState::Empty;
        }
        if (!filled) log_.Write("house ads: no video fill");
    });
}

bool HouseAds::IsReady() const {
    std::lock_guard lock(mutex_);
    return video_.state == VideoState::Ready;
}

void HouseAds::Show(const ShowOptions& options) {
    std::lock_guard lock(mutex_);
    // The callback goes through a job so that it runs without mutex_. A video refused because an
    // interstitial is up stays Ready for another try.
    if (video_.state != VideoState::Ready || shown_) {
        jobs_.Schedule(std::chrono::milliseconds(0), [callback = options.resultCallback] {
            if (callback) callback(ShowResult::Failed);
        });
        return;
    }
    video_.state = VideoState::Showing;
    video_.remaining = desc_.videoSeconds;
    video_.elapsed = 0;
    video_.theme = NextThemeLocked();
    video_.callback = options.resultCallback;
}

// Needs mutex_ held and a video showing. The exchange empties the stored callback, so one showing
// reports one result; the fetch then moves the state out of Showing and prepares the next video.
void HouseAds::EndVideoLocked(ShowResult result) {
    jobs_.Schedule(std::chrono::milliseconds(0), [callback = std::exchange(video_.callback, nullptr), result] {
        if (callback) callback(result);
    });
    FetchVideoLocked();
}

void HouseAds::Update(float dt) {
    std::lock_guard lock(mutex_);
    if (video_.state != VideoState::Showing) return;
    // A negative step counts as zero. With videoSeconds 5 and three steps of 2, `remaining` goes
    // 3, 1, -1, and the third step ends the video as Finished.
    video_.elapsed += std::max(dt, 0.0f);
    video_.remaining -= std::max(dt, 0.0f);
    if (video_.remaining <= 0) EndVideoLocked(ShowResult::Finished);
}

// ---- Screen ----

bool HouseAds::Modal() const {
    std::lock_guard lock(mutex_);
    return shown_ || video_.state == VideoState::Showing;
}

ScreenRect HouseAds::CloseBox(glm::vec2 window) { return cards::CloseBox(window); }

ScreenRect HouseAds::SkipBox(glm::vec2 window) { return cards::SkipBox(window); }

float HouseAds::BannerHeight(glm::vec2 window) const {
    std::lock_guard lock(mutex_);
    return ShownBannerLocked() ? cards::BannerHeight(window) : 0.0f;
}

// Reserves the strip as soon as a banner object exists, loaded or not, so a layout built on it
// doesn't jump when a load fills or fails. BannerHeight is 0 until a banner is loaded.
float HouseAds::BannerSpace(glm::vec2 window) const {
    std::lock_guard lock(mutex_);
    const bool any = std::any_of(ads_.begin(), ads_.end(), [](const auto& ad) { return ad->banner; });
    return any ? cards::BannerHeight(window) : 0.0f;
}

// Returns whether the ads claim the pointer. A full-screen ad claims it everywhere, and its box
// acts on the release alone, wherever the press began; a banner claims just its strip and has no
// action.
bool HouseAds::HandlePointer(glm::vec2 pointer, bool, bool released, glm::vec2 window) {
    std::lock_guard lock(mutex_);
    if (shown_) {
        if (released && CloseBox(window).Contains(pointer)) CloseLocked();
        return true;
    }
    if (video_.state == VideoState::Showing) {
        if (released && SkipBox(window).Contains(pointer)) EndVideoLocked(ShowResult::Skipped);
        return true;
    }
    // A 640 x 1000 window gives a strip 100 high, which starts at y = 900.
    const ScreenRect strip{{0.0f, window.y - cards::BannerHeight(window)}, window};
    return ShownBannerLocked() && strip.Contains(pointer);
}

void HouseAds::Draw(ImDrawList& list, glm::vec2 window) {
    std::lock_guard lock(mutex_);
    // The banner goes first so that a full-screen ad covers it.
    if (const Ad* banner = ShownBannerLocked()) cards::DrawBanner(list, window, banner->theme);
    if (shown_) cards::DrawInterstitial(list, window, shown_->theme);
    if (video_.state == VideoState::Showing) {
        cards::DrawVideo(list, window, video_.theme, {video_.remaining, video_.elapsed, desc_.videoSeconds});
    }
}

// ---- Scripts and dumps ----

Status HouseAds::CloseInterstitial() {
    std::lock_guard lock(mutex_);
    if (!shown_) return Error{"no interstitial on screen"};
    // The same path as a click on the close box, so the closed handlers run as they would for a
    // user.
    CloseLocked();
    return {};
}

Status HouseAds::EndVideo(ShowResult result) {
    std::lock_guard lock(mutex_);
    if (video_.state != VideoState::Showing) return Error{"no video on screen"};
    EndVideoLocked(result);
    return {};
}

namespace {

// Indexed by the enum's value, so the names must stay in the order of AdState.
const char* AdStateName(int state) {
    static constexpr const char* NAMES[] = {"created", "loading", "loaded", "failed", "showing", "closed"};
    return NAMES[state];
}

const char* VideoStateName(int state) {
    static constexpr const char* NAMES[] = {"idle", "loading", "ready", "empty", "showing"};
    return NAMES[state];
}

}  // namespace

nlohmann::json HouseAds::States() const {
    std::lock_guard lock(mutex_);
    // Made arrays explicitly, so that a kind with no ads dumps as [] and not as null. Destroyed
    // ads have left ads_ and don't appear.
    nlohmann::json banners = nlohmann::json::array();
    nlohmann::json interstitials = nlohmann::json::array();
    for (const auto& ad : ads_) {
        (ad->banner ? banners : interstitials)
            .push_back({{"unit", ad->unit}, {"state", AdStateName(static_cast<int>(ad->state))}});
    }
    return {{"banners", std::move(banners)},
            {"interstitials", std::move(interstitials)},
            {"video",
             {{"state", VideoStateName(static_cast<int>(video_.state))},
              {"ready", video_.state == VideoState::Ready}}}};
}

}  // namespace dl
