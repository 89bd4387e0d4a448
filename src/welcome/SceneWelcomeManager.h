#pragma once
// SceneWelcomeManager: the controller of the welcome scene, the first scene
// of a run. It starts both ad SDKs and loads the welcome interstitial, runs
// a timed loading bar from 0 % to 100 % (it tracks no real loading), then
// shows the tap-to-continue caption. The first tap after that passes the
// welcome gate — the loaded interstitial, else a ready video, else nothing —
// and then fades out and loads "Main", which replaces this scene.
//
// Started():  ad start-up (ads SDK with a do-nothing callback, then the
//             video SDK with videoAdsGameId and videoAdsTestMode), then
//             RequestWelcomeInterstitial(), then FillProgressBar().
// Update():   the tap test.
//
// The bar: 101 steps 0.03 s apart, the first 0.03 s after the start; step i
// sets the fill to i * 0.01 and the label to "<i> %". 0.2 s after 100 % the
// bar, icon, caption and label hide, the tap caption shows and taps count.
//
// The switch to "Main" is the only outcome of a run of this scene: once it
// has started (LoadMainScene), taps are ignored and a second start is
// refused, and ad events that arrive after the scene was replaced are
// dropped (AdCallbacks). Scene fields must all be set; a missing one is
// logged once at creation and the scene then goes straight to "Main" on the
// first tap after the bar. Main thread only.

#include <memory>
#include <string>

#include "ads/AdCallbacks.h"
#include "platform/Component.h"
#include "platform/FrameTask.h"
#include "platform/ads/MobileAds.h"

namespace dl {

template <class T>
class ClassBuilder;
class Fader;
class Image;
class SceneObject;
class Text;

class SceneWelcomeManager : public Component {
public:
    static constexpr int LOADING_STEPS = 100;
    static constexpr float STEP_WAIT = 0.03f;      // seconds between bar steps
    static constexpr float FULL_WAIT = 0.2f;       // seconds from 100 % to tap-to-continue
    static constexpr float FADE_IN_SPEED = 2.0f;
    static constexpr const char* MAIN_SCENE = "Main";

    // Scene fields.
    SceneObject* loadingIcon = nullptr;
    SceneObject* loadingText = nullptr;
    SceneObject* tapToContinueText = nullptr;
    Text* loadingPercent = nullptr;
    Fader* fader = nullptr;
    Image* progressFill = nullptr;
    SceneObject* progressBar = nullptr;

    // Managed by code.
    bool tapEnabled = false;
    bool loadingMainScene = false;
    std::unique_ptr<InterstitialAd> welcomeInterstitial;
    bool welcomeInterstitialLoaded = false;
    std::string videoAdsGameId;  // config "video_ads_game_id", read at creation
    bool videoAdsTestMode = false;

    static void Describe(ClassBuilder<SceneWelcomeManager>& c);

    FrameTask FillProgressBar();
    // Fades in the cover at FADE_IN_SPEED, waits for it, then loads "Main".
    FrameTask LoadMainScene();
    void RequestWelcomeInterstitial();
    void OnWelcomeInterstitialLoaded();
    void OnWelcomeInterstitialClosed();
    void OnWelcomeVideoResult();

protected:
    void Created() override;
    void Started() override;
    void Update() override;

private:
    // Starts LoadMainScene unless it already runs.
    void StartLoadingMainScene();

    bool wired_ = false;
    std::unique_ptr<AdCallbacks> adCallbacks_;
};

}  // namespace dl
