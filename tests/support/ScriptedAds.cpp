/*
 * Stands in for the ad and video SDKs: the code under test makes its usual calls, which are noted
 * in a journal, and the test decides when a load finishes, an ad closes or a video ends. Each
 * interstitial shares an Ad record with ads_, through which the test's calls find it. mutex_
 * guards this state and has to be recursive, because Note locks it again for callers that hold it.
 * Handlers, hooks and callbacks run after the lock is released, so they can call back in.
 */
#include "tests/support/ScriptedAds.h"

#include <algorithm>

namespace dl::testkit {

// The object given to the code under test. It keeps a reference to the ScriptedAds, which
// therefore must outlive it.
class ScriptedAds::Interstitial : public InterstitialAd {
public:
    Interstitial(ScriptedAds& sdk, std::shared_ptr<Ad> ad) : sdk_(sdk), ad_(std::move(ad)) { ad_->self = this; }
    ~Interstitial() override {
        std::lock_guard lock(sdk_.mutex_);
        // The record stays in ads_ after the object is gone; this flag makes Newest pass over it,
        // so its `self` is not used any more.
        ad_->alive = false;
    }
    void LoadAd(const AdRequest&) override {
        std::function<void(const std::string&)> hook;
        {
            std::lock_guard lock(sdk_.mutex_);
            ad_->pendingLoad = true;
            sdk_.Note("load " + ad_->unit);
            hook = sdk_.loadHook_;
        }
        // pendingLoad is already set, so the hook may call FinishLoad for this unit straight away.
        if (hook) hook(ad_->unit);
    }
    bool IsLoaded() const override {
        std::lock_guard lock(sdk_.mutex_);
        return ad_->loaded;
    }
    void Show() override {
        std::lock_guard lock(sdk_.mutex_);
        sdk_.Note("show " + ad_->unit);
        // A show without a loaded ad is noted but changes nothing. Each load is good for one show.
        if (!ad_->loaded) return;
        ad_->loaded = false;
        ad_->showing = true;
    }
    void OnAdLoaded(AdEventHandler handler) override {
        std::lock_guard lock(sdk_.mutex_);
        ad_->onLoaded.push_back(std::move(handler));
    }
    void OnAdClosed(AdEventHandler handler) override {
        std::lock_guard lock(sdk_.mutex_);
        ad_->onClosed.push_back(std::move(handler));
    }

private:
    ScriptedAds& sdk_;
    std::shared_ptr<Ad> ad_;
};

class ScriptedAds::Banner : public BannerView {
public:
    Banner(ScriptedAds& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {}
    void LoadAd(const AdRequest&) override { sdk_.Note("banner-load " + unit_); }

private:
    ScriptedAds& sdk_;
    std::string unit_;
};

void ScriptedAds::Note(std::string entry) {
    std::lock_guard lock(mutex_);
    journal_.push_back(std::move(entry));
}

void ScriptedAds::Initialize(std::function<void()> done) {
    Note("init");
    // Runs before Initialize returns, on the caller's thread.
    if (done) done();
}

std::unique_ptr<BannerView> ScriptedAds::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
    Note("banner " + unitId);
    return std::make_unique<Banner>(*this, unitId);
}

std::unique_ptr<InterstitialAd> ScriptedAds::CreateInterstitial(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    Note("create " + unitId);
    auto ad = std::make_shared<Ad>();
    ad->unit = unitId;
    ads_.push_back(ad);
    return std::make_unique<Interstitial>(*this, ad);
}

void ScriptedAds::Initialize(const std::string& gameId, bool testMode) {
    Note("video-init " + gameId + (testMode ? " test" : ""));
}

bool ScriptedAds::IsReady() const {
    std::lock_guard lock(mutex_);
    return videoReady_ && !videoCallback_;
}

// Only one video plays at a time. A refused show reports Failed before returning; an accepted one
// reports nothing until EndVideo.
void ScriptedAds::Show(const ShowOptions& options) {
    std::unique_lock lock(mutex_);
    Note("video-show");
    if (!videoReady_ || videoCallback_) {
        lock.unlock();
        if (options.resultCallback) options.resultCallback(ShowResult::Failed);
        return;
    }
    // Holding a value is what marks a video as showing, even if the callback in it is empty.
    videoCallback_ = options.resultCallback;
}

// The caller must hold mutex_. Searching from the back finds the latest living ad when a unit was
// created several times.
std::shared_ptr<ScriptedAds::Ad> ScriptedAds::Newest(const std::string& unit) const {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        if ((*it)->unit == unit && (*it)->alive) return *it;
    }
    return nullptr;
}

// Returns false if the unit has no living ad with a load pending. An unfilled load returns true
// but calls no handler and leaves the ad as it was.
bool ScriptedAds::FinishLoad(const std::string& unit, bool filled) {
    std::vector<AdEventHandler> handlers;
    InterstitialAd* sender = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto ad = Newest(unit);
        if (!ad || !ad->pendingLoad) return false;
        ad->pendingLoad = false;
        if (!filled) return true;
        ad->loaded = true;
        // Copied so that a handler can register others or start a new load while the loop below
        // runs. `sender` is a plain pointer, so the ad must live until the handlers are done.
        handlers = ad->onLoaded;
        sender = ad->self;
    }
    for (auto& h : handlers) h(*sender, AdEventArgs{});
    return true;
}

bool ScriptedAds::Close(const std::string& unit) {
    std::vector<AdEventHandler> handlers;
    InterstitialAd* sender = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto ad = Newest(unit);
        // Showing is set only by a Show on a loaded ad, so a test has to go through FinishLoad and
        // Show before Close.
        if (!ad || !ad->showing) return false;
        ad->showing = false;
        handlers = ad->onClosed;
        sender = ad->self;
    }
    for (auto& h : handlers) h(*sender, AdEventArgs{});
    return true;
}

void ScriptedAds::SetVideoReady(bool ready) {
    std::lock_guard lock(mutex_);
    videoReady_ = ready;
}

bool ScriptedAds::EndVideo(ShowResult result) {
    std::function<void(ShowResult)> callback;
    {
        std::lock_guard lock(mutex_);
        if (!videoCallback_) return false;
        callback = std::move(*videoCallback_);
        // Cleared before the callback runs, so that the callback can show the next video.
        videoCallback_.reset();
    }
    if (callback) callback(result);
    return true;
}

void ScriptedAds::SetLoadHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(mutex_);
    loadHook_ = std::move(hook);
}

std::vector<std::string> ScriptedAds::journal() const {
    std::lock_guard lock(mutex_);
    return journal_;
}

// Counts exact matches, so the entry needs its prefix, as in "load " followed by the unit.
int ScriptedAds::Count(const std::string& entry) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
}

bool ScriptedAds::IsLoaded(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    auto ad = Newest(unit);
    return ad && ad->loaded;
}

bool ScriptedAds::videoShowing() const {
    std::lock_guard lock(mutex_);
    return videoCallback_.has_value();
}

}  // namespace dl::testkit
