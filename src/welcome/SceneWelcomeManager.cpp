/*
 * Runs the welcome scene as two coroutines tied together by flags. The bar task ends by setting
 * tapEnabled, the interstitial's loaded event sets welcomeInterstitialLoaded, and Update() reads
 * both when the pointer is pressed. An ad's close or result event, or a tap with no ad at hand,
 * ends in StartLoadingMainScene(), which lets the second coroutine start once. Created() has to
 * run before Started(), because the ad handlers are wrapped by adCallbacks_.
 */
#include "welcome/SceneWelcomeManager.h"

#include <string>
#include <utility>

#include "ads/AdIds.h"
#include "platform/ComponentClass.h"
#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/ads/VideoAds.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Fader.h"

namespace dl {

void SceneWelcomeManager::Describe(ClassBuilder<SceneWelcomeManager>& c) {
    c.Field("loadingIcon", &SceneWelcomeManager::loadingIcon)
        .Field("loadingText", &SceneWelcomeManager::loadingText)
        .Field("tapToContinueText", &SceneWelcomeManager::tapToContinueText)
        .Field("loadingPercent", &SceneWelcomeManager::loadingPercent)
        .Field("fader", &SceneWelcomeManager::fader)
        .Field("progressFill", &SceneWelcomeManager::progressFill)
        .Field("progressBar", &SceneWelcomeManager::progressBar)
        .Field("tapEnabled", &SceneWelcomeManager::tapEnabled, FieldAccess::Code)
        .Field("loadingMainScene", &SceneWelcomeManager::loadingMainScene, FieldAccess::Code)
        .Field("welcomeInterstitialLoaded", &SceneWelcomeManager::welcomeInterstitialLoaded, FieldAccess::Code)
        .Field("videoAdsGameId", &SceneWelcomeManager::videoAdsGameId, FieldAccess::Code)
        .Field("videoAdsTestMode", &SceneWelcomeManager::videoAdsTestMode, FieldAccess::Code);
}

void SceneWelcomeManager::Created() {
    videoAdsGameId = services().config.GetString("video_ads_game_id");
    // Made before any ad is requested: RequestWelcomeInterstitial() and Update() use it without a
    // null test.
    adCallbacks_ = std::make_unique<AdCallbacks>(services().mainThread);
    const std::pair<const char*, bool> fields[] = {
        {"loadingIcon", loadingIcon != nullptr},         {"loadingText", loadingText != nullptr},
        {"tapToContinueText", tapToContinueText != nullptr}, {"loadingPercent", loadingPercent != nullptr},
        {"fader", fader != nullptr},                     {"progressFill", progressFill != nullptr},
        {"progressBar", progressBar != nullptr},
    };
    // Starts true and is cleared by an unset field. The loop does not stop there, so every missing
    // field gets its own log line.
    wired_ = true;
    for (const auto& [name, set] : fields) {
        if (set) continue;
        services().log.Write("SceneWelcomeManager: '" + std::string(name) + "' is not wired");
        wired_ = false;
    }
}

void SceneWelcomeManager::Started() {
    services().ads.Initialize([] {});
    services().videoAds.Initialize(videoAdsGameId, videoAdsTestMode);
    RequestWelcomeInterstitial();
    StartTask(FillProgressBar());
}

void SceneWelcomeManager::RequestWelcomeInterstitial() {
    const AdIds ids = AdIds::FromConfig(services().config, services().log);
    welcomeInterstitial = services().ads.CreateInterstitial(ids.WELCOME_INTERSTITIAL_ID);
    // Both handlers are attached before LoadAd, so that a load which finishes at once still finds
    // them.
    welcomeInterstitial->OnAdLoaded(adCallbacks_->Event([this] { OnWelcomeInterstitialLoaded(); }));
    welcomeInterstitial->OnAdClosed(adCallbacks_->Event([this] { OnWelcomeInterstitialClosed(); }));
    welcomeInterstitial->LoadAd(AdRequest::Builder().Build());
}

FrameTask SceneWelcomeManager::FillProgressBar() {
    int i = 0;
    co_await WaitSeconds{STEP_WAIT};
    while (true) {
        // With a field missing the steps still run and take the same time; only the drawing is
        // skipped. Step 37 sets the fill to 0.37 and the label to "37 %".
        if (wired_) {
            progressFill->fillAmount = static_cast<float>(i) * 0.01f;
            loadingPercent->text = std::to_string(i) + " %";
        }
        ++i;
        // i is already the next step here: once 100 has been drawn it becomes 101, and the loop
        // ends without another STEP_WAIT.
        if (i > LOADING_STEPS) break;
        co_await WaitSeconds{STEP_WAIT};
    }
    co_await WaitSeconds{FULL_WAIT};
    // Set before the wired_ test, so that a scene with missing fields can still be left by a tap.
    tapEnabled = true;
    if (!wired_) co_return;
    progressBar->SetActive(false);
    loadingIcon->SetActive(false);
    loadingText->SetActive(false);
    loadingPercent->gameObject().SetActive(false);
    tapToContinueText->SetActive(true);
}

void SceneWelcomeManager::Update() {
    if (!tapEnabled || !services().input.pointerPressed) return;
    // Once the switch has begun nothing else may happen: an ad shown now
    // would end after this scene is gone.
    if (loadingMainScene) return;
    if (welcomeInterstitialLoaded) {
        welcomeInterstitial->Show();
        // Closes the gate while the ad is up, so further taps neither show it again nor start the
        // switch; the ad's close event carries on.
        tapEnabled = false;
    } else if (services().videoAds.IsReady()) {
        // The lambda takes no result, so a skipped video leads to the main scene just as a
        // finished one does.
        services().videoAds.Show({adCallbacks_->Result([this] { OnWelcomeVideoResult(); })});
        tapEnabled = false;
    } else {
        StartLoadingMainScene();
    }
}

void SceneWelcomeManager::StartLoadingMainScene() {
    if (loadingMainScene) return;
    // Set before the task starts, so a second caller is turned away from the first moment on.
    loadingMainScene = true;
    StartTask(LoadMainScene());
}

FrameTask SceneWelcomeManager::LoadMainScene() {
    // Without a fader the scene is loaded at once, with no fade.
    if (fader) co_await fader->StartFadeIn(FADE_IN_SPEED);
    services().control.LoadScene(MAIN_SCENE);
}

// Only records the fact; the ad itself waits for the next tap that counts.
void SceneWelcomeManager::OnWelcomeInterstitialLoaded() { welcomeInterstitialLoaded = true; }

void SceneWelcomeManager::OnWelcomeInterstitialClosed() { StartLoadingMainScene(); }

void SceneWelcomeManager::OnWelcomeVideoResult() { StartLoadingMainScene(); }

}  // namespace dl
