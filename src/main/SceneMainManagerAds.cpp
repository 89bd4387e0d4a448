// The banner and the two ad gates of SceneMainManager: the controller
// creates the ad objects and routes their events; AdGate decides.

#include "main/AdGate.h"
#include "main/SceneMainManager.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace dl {

// A fixed order: the bottom banner is created first, since LoadAd is called on the view that
// creation returns. The view stays in bannerView.
void SceneMainManager::RequestBanner() {
    bannerView = services().ads.CreateBanner(adIds_.BANNER_ID, AdSize::FullWidth(), AdPosition::Bottom);
    bannerView->LoadAd(AdRequest::Builder().Build());
}

// Order matters here: the ad object, its close handler, the gate that is built on the ad, and the
// load last. By the time a load can lead to an event, both the handler and the gate are in place.
void SceneMainManager::RequestSaveInterstitial() {
    saveInterstitial = services().ads.CreateInterstitial(adIds_.SAVE_INTERSTITIAL_ID);
    saveInterstitial->OnAdClosed(adCallbacks_->Event([this] { OnSaveInterstitialClosed(); }));
    // The third member is the callback for a video's result, the fourth the action that opens the
    // save panel. The pacing ties this gate to lastAdTime and SAVE_AD_INTERVAL.
    saveGate_ = std::make_unique<AdGate>(AdGate::Desc{*saveInterstitial, services().videoAds,
                                                      adCallbacks_->Result([this] { OnSaveVideoResult(); }),
                                                      [this] { panelSave->SetActive(true); },
                                                      AdPacing{services().clock, lastAdTime, SAVE_AD_INTERVAL}});
    saveInterstitial->LoadAd(AdRequest::Builder().Build());
}

void SceneMainManager::RequestExitInterstitial() {
    exitInterstitial = services().ads.CreateInterstitial(adIds_.EXIT_INTERSTITIAL_ID);
    exitInterstitial->OnAdClosed(adCallbacks_->Event([this] { OnExitInterstitialClosed(); }));
    // Same wiring as the save gate, but with std::nullopt for the pacing: no interval is applied
    // to the exit ad.
    exitGate_ = std::make_unique<AdGate>(AdGate::Desc{*exitInterstitial, services().videoAds,
                                                      adCallbacks_->Result([this] { OnExitVideoResult(); }),
                                                      [this] { panelExit->SetActive(true); },
                                                      std::nullopt});
    exitInterstitial->LoadAd(AdRequest::Builder().Build());
}

void SceneMainManager::ButtonSavePressed() {
    // Before RequestSaveInterstitial has run there is no gate, and the press does nothing, not
    // even click.
    if (!saveGate_) return;
    PlayClickSound();
    saveGate_->Run();
}

void SceneMainManager::BackKeyGate() {
    if (exitGate_) exitGate_->Run();
}

// The gate is created after this handler is registered, hence the null check.
void SceneMainManager::OnSaveInterstitialClosed() {
    if (saveGate_) saveGate_->InterstitialClosed();
}

void SceneMainManager::OnExitInterstitialClosed() {
    if (exitGate_) exitGate_->InterstitialClosed();
}

void SceneMainManager::OnSaveVideoResult() {
    if (saveGate_) saveGate_->VideoEnded();
}

void SceneMainManager::OnExitVideoResult() {
    if (exitGate_) exitGate_->VideoEnded();
}

}  // namespace dl
