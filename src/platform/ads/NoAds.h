#pragma once
// Ad SDKs with nothing to show: every load fails silently and no video is
// ever ready, so every gate takes its path without an ad. The engine's
// stand-in when no SDK is given.

#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"

namespace dl {

class NoAds : public MobileAds, public VideoAds {
public:
    void Initialize(std::function<void()>) override {}
    std::unique_ptr<BannerView> CreateBanner(const std::string&, AdSize, AdPosition) override {
        return std::make_unique<NoBanner>();
    }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
        return std::make_unique<NoInterstitial>();
    }
    void Initialize(const std::string&, bool) override {}
    bool IsReady() const override { return false; }
    void Show(const ShowOptions& options) override {
        if (options.resultCallback) options.resultCallback(ShowResult::Failed);
    }

private:
    struct NoBanner : BannerView {
        void LoadAd(const AdRequest&) override {}
    };
    struct NoInterstitial : InterstitialAd {
        void LoadAd(const AdRequest&) override {}
        bool IsLoaded() const override { return false; }
        void Show() override {}
        void OnAdLoaded(AdEventHandler) override {}
        void OnAdClosed(AdEventHandler) override {}
    };
};

}  // namespace dl
