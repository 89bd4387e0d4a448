#pragma once
// The banner and interstitial ads SDK, as the app sees it.
//
//   ads.Initialize([] {});
//   auto banner = ads.CreateBanner(unitId, AdSize::FullWidth(), AdPosition::Bottom);
//   banner->LoadAd(AdRequest::Builder().Build());
//   auto interstitial = ads.CreateInterstitial(unitId);
//   interstitial->OnAdClosed(handler);
//   interstitial->LoadAd(AdRequest::Builder().Build());
//   if (interstitial->IsLoaded()) interstitial->Show();
//
// Threads: every call is made on the main thread. Events (loaded, closed)
// may be raised on any thread, the SDK's own included: a handler must hand
// its work to the main thread (MainThreadQueue) before it touches app state.
// A handler is never called after its ad object was destroyed returns.
//
// Lifetimes: the app owns the objects it creates; the SDK outlives them.

#include <functional>
#include <memory>
#include <string>

namespace dl {

// What every load sends: an empty request, built fresh for each load.
struct AdRequest {
    class Builder {
    public:
        AdRequest Build() const { return {}; }
    };
};

// The SDK's adaptive full-width banner: the screen's width, a height the SDK
// picks for the device.
struct AdSize {
    static AdSize FullWidth() { return {}; }
};

enum class AdPosition { Bottom };

struct AdEventArgs {};

class InterstitialAd;
using AdEventHandler = std::function<void(InterstitialAd& sender, const AdEventArgs& args)>;

class BannerView {
public:
    virtual ~BannerView() = default;
    // Starts a load; once loaded the banner shows itself at its position.
    virtual void LoadAd(const AdRequest& request) = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    // Starts a load. Success sets the loaded state and raises the loaded
    // event; a failure raises nothing.
    virtual void LoadAd(const AdRequest& request) = 0;
    // From a successful load until Show().
    virtual bool IsLoaded() const = 0;
    // Covers the screen with the loaded ad until the user closes it, which
    // raises the closed event; clears the loaded state.
    virtual void Show() = 0;
    // Handlers are added before the first load; each event calls them in
    // the order they were added.
    virtual void OnAdLoaded(AdEventHandler handler) = 0;
    virtual void OnAdClosed(AdEventHandler handler) = 0;
};

class MobileAds {
public:
    virtual ~MobileAds() = default;
    // Starts the SDK; `done` may run later, on any thread.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
};

}  // namespace dl
