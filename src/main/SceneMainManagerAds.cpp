// The banner and the two ad gates of SceneMainManager.

#include "main/SceneMainManager.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/ads/VideoAds.h"

namespace dl {

void SceneMainManager::RequestBanner() {
    bannerView = services().ads.CreateBanner(adIds_.BANNER_ID, AdSize::FullWidth(), AdPosition::Bottom);
    bannerView->LoadAd(AdRequest::Builder().Build());
}

void SceneMainManager::RequestSaveInterstitial() {
    saveInterstitial = services().ads.CreateInterstitial(adIds_.SAVE_INTERSTITIAL_ID);
    saveInterstitial->OnAdClosed(adCallbacks_->Event([this] { OnSaveInterstitialClosed(); }));
    saveInterstitial->LoadAd(AdRequest::Builder().Build());
}

void SceneMainManager::RequestExitInterstitial() {
    exitInterstitial = services().ads.CreateInterstitial(adIds_.EXIT_INTERSTITIAL_ID);
    exitInterstitial->OnAdClosed(adCallbacks_->Event([this] { OnExitInterstitialClosed(); }));
    exitInterstitial->LoadAd(AdRequest::Builder().Build());
}

void SceneMainManager::ButtonSavePressed() {
    if (!wired_) return;
    PlayClickSound();
    const float now = static_cast<float>(services().clock.time());
    const bool due = now - lastAdTime > SAVE_AD_INTERVAL;
    if (saveInterstitial->IsLoaded() && due) {
        lastAdTime = now;
        saveInterstitial->Show();
        return;
    }
    if (services().videoAds.IsReady() && due) {
        lastAdTime = now;
        services().videoAds.Show({adCallbacks_->Result([this] { OnSaveVideoResult(); })});
        return;
    }
    panelSave->SetActive(true);
}

void SceneMainManager::BackKeyGate() {
    if (exitInterstitial->IsLoaded()) {
        exitInterstitial->Show();
        return;
    }
    if (services().videoAds.IsReady()) {
        services().videoAds.Show({adCallbacks_->Result([this] { OnExitVideoResult(); })});
        return;
    }
    panelExit->SetActive(true);
}

void SceneMainManager::OnSaveInterstitialClosed() {
    if (!wired_) return;
    saveInterstitial->LoadAd(AdRequest::Builder().Build());
    panelSave->SetActive(true);
}

void SceneMainManager::OnExitInterstitialClosed() {
    if (!wired_) return;
    exitInterstitial->LoadAd(AdRequest::Builder().Build());
    panelExit->SetActive(true);
}

void SceneMainManager::OnSaveVideoResult() {
    if (!wired_) return;
    panelSave->SetActive(true);
}

void SceneMainManager::OnExitVideoResult() {
    if (!wired_) return;
    panelExit->SetActive(true);
}

}  // namespace dl
