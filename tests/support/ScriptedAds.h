#pragma once
// ScriptedAds: both ad SDKs as a test drives them. Loads stay pending until
// the test ends them; closes and video endings happen when the test says.
// Each ending raises the SDK's handlers on the thread that calls it, so a
// test can raise them from another thread (OnAnotherThread) the way a real
// SDK does. Every call the app makes is journalled in order:
//   "init", "video-init <gameId>", "banner <unit>", "banner-load <unit>",
//   "create <unit>", "load <unit>", "show <unit>", "video-show"
//
//   ScriptedAds ads;                  // desc.device.ads = desc.device.videoAds = &ads
//   ads.FinishLoad("save", true);     // the newest interstitial of unit "save"
//   ads.Close("save");
//
// Thread-safe.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"

namespace dl::testkit {

class ScriptedAds : public MobileAds, public VideoAds {
public:
    // Runs `fn` on a new thread and waits for it.
    static void OnAnotherThread(const std::function<void()>& fn) { std::thread(fn).join(); }

    // MobileAds
    void Initialize(std::function<void()> done) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    // VideoAds
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override;
    void Show(const ShowOptions& options) override;

    // The test's controls. A load of the newest live interstitial of `unit`
    // ends: filled sets its loaded state and raises its loaded handlers.
    // False when that unit has no live interstitial with a pending load.
    bool FinishLoad(const std::string& unit, bool filled);
    // The interstitial of `unit` on screen is closed: its closed handlers
    // run. False when none of that unit is on screen.
    bool Close(const std::string& unit);
    void SetVideoReady(bool ready);
    // The video on screen ends with `result`; false when none is on screen.
    bool EndVideo(ShowResult result);
    // Called inside every interstitial LoadAd, before it returns.
    void SetLoadHook(std::function<void(const std::string& unit)> hook);

    std::vector<std::string> journal() const;
    int Count(const std::string& entry) const;  // journal entries equal to `entry`
    bool IsLoaded(const std::string& unit) const;
    bool videoShowing() const;

private:
    struct Ad {
        std::string unit;
        bool alive = true;
        bool pendingLoad = false;
        bool loaded = false;
        bool showing = false;
        std::vector<AdEventHandler> onLoaded, onClosed;
        InterstitialAd* self = nullptr;
    };
    class Interstitial;
    class Banner;
    void Note(std::string entry);
    std::shared_ptr<Ad> Newest(const std::string& unit) const;

    mutable std::recursive_mutex mutex_;
    std::vector<std::string> journal_;
    std::vector<std::shared_ptr<Ad>> ads_;
    std::function<void(const std::string&)> loadHook_;
    bool videoReady_ = false;
    std::optional<std::function<void(ShowResult)>> videoCallback_;
};

}  // namespace dl::testkit
