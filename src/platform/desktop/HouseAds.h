#pragma once
// HouseAds: both ad SDKs on the desktop, filled with the app's own promo
// cards. Loads and video fetches take a set time and fill by a seeded draw;
// the cards (HouseAdCards.h) are drawn over the app's frame and closed with
// the pointer or by a script.
//
//   HouseAds ads(desc, log);
//   // each frame, on the main thread:
//   ads.Update(dt);
//   if (!ads.HandlePointer(pointer, pressed, released, window)) { /* scene input */ }
//   ads.Draw(*ImGui::GetForegroundDrawList(), window);
//
// Threads: the SDK calls and everything below run on the main thread. One
// worker thread (DelayedJobs), started by the constructor, completes loads
// and fetches and raises every event and result callback. A destroyed ad
// object's pending work is dropped, and its handlers never run once its
// destructor has returned. After Shutdown() nothing more is raised, a
// pending video result included.
//
// Lifetimes: the ad objects handed out must be destroyed before the
// HouseAds.

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DelayedJobs.h"
#include "platform/Random.h"
#include "platform/Result.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/ui/UiRect.h"

struct ImDrawList;

namespace dl {

class Log;

// How one ad unit behaves: the share of loads that fill (0 never, 100
// always) and how long a load takes.
struct HouseAdsPlacement {
    int fillPercent = 100;
    int latencyMs = 500;
};

struct HouseAdsDesc {
    std::map<std::string, HouseAdsPlacement> units;  // banner and interstitial ad units, by unit id
    HouseAdsPlacement otherUnits{0, 0};               // unit ids not listed: never fill
    HouseAdsPlacement video;                          // the video SDK's default placement
    float videoSeconds = 5.0f;                        // length of a video's countdown
    std::uint64_t seed = 1;                           // fill draws follow from it
};

class HouseAds : public MobileAds, public VideoAds {
public:
    HouseAds(HouseAdsDesc desc, Log& log);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    // Stops and joins the worker; no event is raised afterwards. Idempotent.
    void Shutdown();

    // MobileAds. `done` runs on the worker.
    void Initialize(std::function<void()> done) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

    // VideoAds. The first Initialize starts a fetch; later ones do nothing.
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override;
    // Shows a fetched video; when none is ready, or another ad covers the
    // screen, the callback gets Failed.
    void Show(const ShowOptions& options) override;

    // Once per frame, before the scene's frame runs: runs a showing video's
    // countdown; at 0 the video ends Finished.
    void Update(float dt);
    // An interstitial or a video covers the screen: the scene then gets no
    // pointer input.
    bool Modal() const;
    // Pointer in window pixels (origin top-left). A release inside the
    // close box closes the interstitial on screen, inside the Skip box it
    // skips the video; everything else is swallowed while Modal(). With
    // nothing modal, a pointer over a shown banner is taken too (the banner
    // covers that strip). Returns whether the ads took it.
    bool HandlePointer(glm::vec2 pointer, bool pressed, bool released, glm::vec2 window);
    // Between ImGui::NewFrame and Render, on a draw list whose texture is
    // the font atlas (ImGui::GetForegroundDrawList()): the shown banner,
    // then the interstitial or video on screen.
    void Draw(ImDrawList& list, glm::vec2 window);
    // The shown banner's height along the bottom edge; 0 while no banner is
    // loaded.
    float BannerHeight(glm::vec2 window) const;
    // The height kept for the banner along the bottom edge while a banner
    // view exists, loaded or not (the full height once it shows), so what is
    // laid out above it does not move when a banner loads or fails; 0 with
    // no banner view.
    float BannerSpace(glm::vec2 window) const;

    // Where the controls sit, in window pixels.
    static ScreenRect CloseBox(glm::vec2 window);
    static ScreenRect SkipBox(glm::vec2 window);

    // For scripts: act on what is on screen; an Error when nothing fits.
    Status CloseInterstitial();
    Status EndVideo(ShowResult result);

    // {"banners": [{"unit", "state"}], "interstitials": [{"unit", "state"}],
    //  "video": {"state", "ready"}}, ad objects in creation order.
    nlohmann::json States() const;

private:
    enum class AdState { Created, Loading, Loaded, Failed, Showing, Closed };
    enum class VideoState { Idle, Loading, Ready, Empty, Showing };
    struct Ad;
    class Banner;
    class Interstitial;

    struct Video {
        VideoState state = VideoState::Idle;
        float remaining = 0;  // seconds of the countdown left
        float elapsed = 0;    // seconds shown, for the animation
        int theme = 0;
        std::function<void(ShowResult)> callback;
    };

    std::shared_ptr<Ad> AddAd(const std::string& unitId, bool banner);
    void Release(const std::shared_ptr<Ad>& ad);
    void Load(const std::shared_ptr<Ad>& ad);
    void ShowInterstitial(const std::shared_ptr<Ad>& ad);
    // Calls the handlers unless `ad` was destroyed; the destructor waits
    // for a call under way.
    void Raise(const std::shared_ptr<Ad>& ad, const std::vector<AdEventHandler>& handlers);

    // With mutex_ held:
    bool Fills(const HouseAdsPlacement& placement);
    void CloseLocked();
    void EndVideoLocked(ShowResult result);
    void FetchVideoLocked();
    const Ad* ShownBannerLocked() const;
    int NextThemeLocked();

    const HouseAdsDesc desc_;
    Log& log_;

    // Guards everything below it but the jobs.
    mutable std::mutex mutex_;
    Random random_;
    std::vector<std::shared_ptr<Ad>> ads_;
    std::shared_ptr<Ad> shown_;  // the interstitial on screen
    Video video_;
    int shows_ = 0;  // picks each card's colour theme in turn

    // Last, so that it stops before the state its jobs touch goes. Jobs
    // are scheduled with mutex_ held and take it when they run; the worker
    // holds no lock of its own while a job runs, so the order is safe.
    DelayedJobs jobs_;
};

}  // namespace dl
