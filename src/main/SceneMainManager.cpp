/*
 * Runs the controller's life in the main scene: Describe exposes fields and handlers by name,
 * Created fills the derived fields and judges the wiring, Started opens the first page, and Update
 * spins the figure and answers the back key. They share wired_: Created sets it, and Started,
 * Update and PlaySound return early without it. Created must look up audioSource and showBody
 * before it calls CheckWiring, which tests both. Sounds and settings pass through the small
 * helpers at the end, which use the settings store.
 */
#include "main/SceneMainManager.h"

#include <string>
#include <utility>

#include "main/AdGate.h"
#include "main/PermissionManager.h"
#include "main/SkinExport.h"
#include "main/SkinReport.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/ComponentClass.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "favorites/FavoriteManager.h"
#include "favorites/PanelFavorite.h"
#include "skin/Body.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"
#include "ui/Fader.h"
#include "ui/PanelAlert.h"
#include "ui/PanelWaiting.h"
#include "ui/Rotator.h"

namespace dl {

// Defined here, where SkinExport, SkinReport and AdGate are complete types: the header only
// forward-declares them, and the unique_ptr members need the full type to destroy what they hold.
// The destructor below is here for the same reason.
SceneMainManager::SceneMainManager() = default;

SceneMainManager::~SceneMainManager() = default;

void SceneMainManager::Describe(ClassBuilder<SceneMainManager>& c) {
    // The strings are the names the scene description wires by, so renaming a member must leave
    // its string alone. Fields marked FieldAccess::Code are set by the class itself. panelSave has
    // no such mark, yet Started replaces whatever the scene put there.
    c.Field("textId", &SceneMainManager::textId)
        .Field("characters", &SceneMainManager::characters)
        .Field("characterShow", &SceneMainManager::characterShow)
        .Field("panelIndex", &SceneMainManager::panelIndex)
        .Field("panelShow", &SceneMainManager::panelShow)
        .Field("panelSave", &SceneMainManager::panelSave)
        .Field("panelSaveAndroid", &SceneMainManager::panelSaveAndroid)
        .Field("panelAbout", &SceneMainManager::panelAbout)
        .Field("panelMore", &SceneMainManager::panelMore)
        .Field("panelRate", &SceneMainManager::panelRate)
        .Field("panelReportSkin", &SceneMainManager::panelReportSkin)
        .Field("panelExit", &SceneMainManager::panelExit)
        .Field("panelAlert", &SceneMainManager::panelAlert)
        .Field("panelWaiting", &SceneMainManager::panelWaiting)
        .Field("panelFavorite", &SceneMainManager::panelFavorite)
        .Field("plane", &SceneMainManager::plane)
        .Field("grid", &SceneMainManager::grid)
        .Field("currentSoundText", &SceneMainManager::currentSoundText)
        .Field("fader", &SceneMainManager::fader)
        .Field("soundClick", &SceneMainManager::soundClick)
        .Field("soundSuccess", &SceneMainManager::soundSuccess)
        .Field("reportReasonsInput", &SceneMainManager::reportReasonsInput)
        .Field("cameraRotator", &SceneMainManager::cameraRotator)
        .Field("swordNode", &SceneMainManager::swordNode)
        .Field("swordParticlePrefab", &SceneMainManager::swordParticlePrefab)
        .Field("favoriteManager", &SceneMainManager::favoriteManager)
        .Field("permissionManager", &SceneMainManager::permissionManager)
        .Field("buttonFavorite", &SceneMainManager::buttonFavorite)
        .Field("buttonReport", &SceneMainManager::buttonReport)
        .Field("swordIndex", &SceneMainManager::swordIndex, FieldAccess::Code)
        .Field("audioSource", &SceneMainManager::audioSource, FieldAccess::Code)
        .Field("pageSize", &SceneMainManager::pageSize, FieldAccess::Code)
        .Field("pageIndex", &SceneMainManager::pageIndex, FieldAccess::Code)
        .Field("skinCount", &SceneMainManager::skinCount, FieldAccess::Code)
        .Field("showBody", &SceneMainManager::showBody, FieldAccess::Code)
        .Field("rotatingRight", &SceneMainManager::rotatingRight, FieldAccess::Code)
        .Field("rotatingLeft", &SceneMainManager::rotatingLeft, FieldAccess::Code)
        .Field("currentSkinId", &SceneMainManager::currentSkinId, FieldAccess::Code)
        .Field("minecraftFolder", &SceneMainManager::minecraftFolder, FieldAccess::Code)
        .Field("lastAdTime", &SceneMainManager::lastAdTime, FieldAccess::Code);

    // A button is bound to the string, not to the member's name. Methods that code calls, such as
    // LoadPage or ShowSkin, are not listed.
    c.Handler("ButtonFirstPressed", &SceneMainManager::ButtonFirstPressed)
        .Handler("ButtonPreviousPressed", &SceneMainManager::ButtonPreviousPressed)
        .Handler("ButtonNextPressed", &SceneMainManager::ButtonNextPressed)
        .Handler("ButtonShufflePressed", &SceneMainManager::ButtonShufflePressed)
        .Handler("ButtonHomePressed", &SceneMainManager::ButtonHomePressed)
        .Handler("ButtonRotateRightHold", &SceneMainManager::ButtonRotateRightHold)
        .Handler("ButtonRotateRightUnhold", &SceneMainManager::ButtonRotateRightUnhold)
        .Handler("ButtonRotateLeftHold", &SceneMainManager::ButtonRotateLeftHold)
        .Handler("ButtonRotateLeftUnhold", &SceneMainManager::ButtonRotateLeftUnhold)
        .Handler("ButtonToggleRotationPressed", &SceneMainManager::ButtonToggleRotationPressed)
        .Handler("ButtonRandomSwordPressed", &SceneMainManager::ButtonRandomSwordPressed)
        .Handler("ButtonAboutPressed", &SceneMainManager::ButtonAboutPressed)
        .Handler("ButtonClosePanelAboutPressed", &SceneMainManager::ButtonClosePanelAboutPressed)
        .Handler("ButtonMorePressed", &SceneMainManager::ButtonMorePressed)
        .Handler("ButtonClosePanelMorePressed", &SceneMainManager::ButtonClosePanelMorePressed)
        .Handler("ButtonClosePanelRatePressed", &SceneMainManager::ButtonClosePanelRatePressed)
        .Handler("ButtonRateUsClicked", &SceneMainManager::ButtonRateUsClicked)
        .Handler("ButtonPrivacyClicked", &SceneMainManager::ButtonPrivacyClicked)
        .Handler("ButtonClosePanelExitPressed", &SceneMainManager::ButtonClosePanelExitPressed)
        .Handler("ButtonExitPressed", &SceneMainManager::ButtonExitPressed)
        .Handler("ButtonSoundClicked", &SceneMainManager::ButtonSoundClicked)
        .Handler("ButtonSavePressed", &SceneMainManager::ButtonSavePressed)
        .Handler("ButtonSaveMCPEPressed", &SceneMainManager::ButtonSaveMCPEPressed)
        .Handler("ButtonAddToMinecraftPressed", &SceneMainManager::ButtonAddToMinecraftPressed)
        .Handler("ButtonSaveMCPCPressed", &SceneMainManager::ButtonSaveMCPCPressed)
        .Handler("ButtonSaveGalleryPressed", &SceneMainManager::ButtonSaveGalleryPressed)
        .Handler("ButtonSaveSharePressed", &SceneMainManager::ButtonSaveSharePressed)
        .Handler("ButtonClosePanelSavePressed", &SceneMainManager::ButtonClosePanelSavePressed)
        .Handler("ButtonAddFavoritePressed", &SceneMainManager::ButtonAddFavoritePressed)
        .Handler("ButtonShowFavoritePressed", &SceneMainManager::ButtonShowFavoritePressed)
        .Handler("ButtonClosePanelFavoritePressed", &SceneMainManager::ButtonClosePanelFavoritePressed)
        .Handler("ButtonFavoriteSkinPresssed", &SceneMainManager::ButtonFavoriteSkinPresssed)
        .Handler("ButtonReportSkinPressed", &SceneMainManager::ButtonReportSkinPressed)
        .Handler("ButtonClosePanelReportSkinPressed", &SceneMainManager::ButtonClosePanelReportSkinPressed)
        .Handler("ButtonSubmitReportSkinPressed", &SceneMainManager::ButtonSubmitReportSkinPressed);
}

// Goes through the whole list instead of stopping at the first gap, so one start logs everything
// that is missing. permissionManager is left out because it is optional, panelSave because Started
// fills it from panelSaveAndroid.
bool SceneMainManager::CheckWiring() const {
    // Pairs the name to log with the outcome of the test. The swordNode row tests the pointer
    // before it asks for the child count, so a null node is reported and not dereferenced.
    const std::pair<const char*, bool> fields[] = {
        {"textId", textId != nullptr},
        {"characters", !characters.empty()},
        {"characterShow", characterShow != nullptr},
        {"panelIndex", panelIndex != nullptr},
        {"panelShow", panelShow != nullptr},
        {"panelSaveAndroid", panelSaveAndroid != nullptr},
        {"panelAbout", panelAbout != nullptr},
        {"panelMore", panelMore != nullptr},
        {"panelRate", panelRate != nullptr},
        {"panelReportSkin", panelReportSkin != nullptr},
        {"panelExit", panelExit != nullptr},
        {"panelAlert", panelAlert != nullptr},
        {"panelWaiting", panelWaiting != nullptr},
        {"panelFavorite", panelFavorite != nullptr},
        {"plane", plane != nullptr},
        {"grid", grid != nullptr},
        {"currentSoundText", currentSoundText != nullptr},
        {"fader", fader != nullptr},
        {"soundClick", soundClick != nullptr},
        {"soundSuccess", soundSuccess != nullptr},
        {"reportReasonsInput", reportReasonsInput != nullptr},
        {"cameraRotator", cameraRotator != nullptr},
        {"swordNode", swordNode != nullptr && swordNode->gameObject().childCount() > 0},
        {"swordParticlePrefab", !swordParticlePrefab.empty()},
        {"favoriteManager", favoriteManager != nullptr},
        {"buttonFavorite", buttonFavorite != nullptr},
        {"buttonReport", buttonReport != nullptr},
        {"audioSource", audioSource != nullptr},
        {"showBody", showBody != nullptr},
    };
    bool wired = true;
    for (const auto& [name, set] : fields) {
        if (set) continue;
        services().log.Write("SceneMainManager: '" + std::string(name) + "' is not wired");
        wired = false;
    }
    // An empty list was reported above; this loop finds null slots in a filled one. Each null slot
    // logs its own line, so two gaps give two equal lines.
    for (const CubeDude* figure : characters) {
        if (figure) continue;
        services().log.Write("SceneMainManager: 'characters' holds an empty slot");
        wired = false;
    }
    return wired;
}

void SceneMainManager::Created() {
    pageIndex = 0;
    skinCount = SKIN_COUNT;
    audioSource = GetComponent<AudioSource>();
    // One skin per figure on a page: with 6 figures the last page is 980 / 6 = 163. An empty list
    // gives 0, which would break that division, but CheckWiring refuses it.
    pageSize = static_cast<int>(characters.size());
    // characterShow may still be null here, as the wiring is checked only afterwards. In that
    // case, or when no Body is found, showBody becomes null and the check logs it.
    Body* body = characterShow ? characterShow->gameObject().GetComponentInChildren<Body>() : nullptr;
    showBody = body ? &body->transform() : nullptr;
    wired_ = CheckWiring();
    const Services& s = services();
    // The ad ids and callbacks need services only, no scene fields, so they are made even when the
    // wiring is incomplete.
    adIds_ = AdIds::FromConfig(s.config, s.log);
    adCallbacks_ = std::make_unique<AdCallbacks>(s.mainThread);
    // The descriptors below dereference panelAlert, panelWaiting and reportReasonsInput, so an
    // unwired controller has to stop here; exports_ and reports_ then stay null.
    if (!wired_) return;
    // Lets both pieces play the success sound without knowing the controller. The captured this
    // outlives them, since they are its own members.
    auto success = [this] { PlaySuccessSound(); };
    exports_ = std::make_unique<SkinExport>(SkinExport::Desc{
        s.resources, s.files, s.bridge, s.gallery, s.share, s.browser, s.config, s.settings, s.log, *panelAlert,
        success});
    reports_ = std::make_unique<SkinReport>(
        SkinReport::Desc{s.http, s.config, *panelAlert, *panelWaiting, *reportReasonsInput, success});
}

void SceneMainManager::Started() {
    if (!wired_) return;
    panelSave = panelSaveAndroid;
    // Opaque before the fade starts, so the scene is fully covered at first. The fade does not
    // hold this method up: the steps below run at once.
    fader->SetOpaque();
    fader->StartFadeOut(FADE_OUT_SPEED);
    RequestBanner();
    RequestSaveInterstitial();
    RequestExitInterstitial();
    LoadPage();
    // The count already includes this start, so with REVIEW_FREQ at 3 the panel opens at starts 3,
    // 6 and 9. A count stuck at INT_MAX leaves a remainder of 1 and no longer opens it.
    const int starts = IncrementPlayCount();
    if (starts % REVIEW_FREQ == 0 && services().settings.GetInt("already_reviewed", 0) != 1) {
        panelRate->SetActive(true);
    }
    // Far enough back for the first save to pass the interval test: 5 seconds into the app, 5 -
    // (-9999) = 10004, well over SAVE_AD_INTERVAL. Starting from 0 would hold ads back for the
    // app's first two minutes.
    lastAdTime = -9999.0f;
}

void SceneMainManager::Update() {
    if (!wired_) return;
    // Scaling by frame time keeps the speed independent of the frame rate: a frame of 0.02 seconds
    // turns the body 147 * 0.02 = 2.94 degrees.
    const float step = SPIN_SPEED * services().clock.deltaTime();
    if (rotatingRight) {
        showBody->Rotate({0.0f, step, 0.0f});
    } else if (rotatingLeft) {
        showBody->Rotate({0.0f, -step, 0.0f});
    }
    // Stands outside the chain above, so the back key also works while a rotate button is held.
    // The gate runs in every frame in which backKey is true, so the flag has to mean a fresh
    // press, not a key held down.
    if (services().input.backKey) BackKeyGate();
}

void SceneMainManager::PlayClickSound() { PlaySound(soundClick); }

void SceneMainManager::PlaySuccessSound() { PlaySound(soundSuccess); }

// The wired_ test vouches for audioSource and for both clips, which are dereferenced below without
// a further check. The switch is read again for each sound, so a change counts from the next one
// on.
void SceneMainManager::PlaySound(const std::shared_ptr<const AudioClip>& clip) {
    if (!wired_ || !IsSoundOn()) return;
    audioSource->PlayOneShot(*clip, SOUND_VOL);
}

// Only 1 means on: a first run without the key has sound, while the -1 that ToggleSound writes, or
// another number, is off.
bool SceneMainManager::IsSoundOn() const { return services().settings.GetInt("sound_is_on", 1) == 1; }

// Returns nothing about the save, so a caller cannot tell whether the value reached the disk.
void SceneMainManager::SetSetting(const std::string& key, int value) {
    SettingsStore& settings = services().settings;
    settings.SetInt(key, value);
    SaveSettings();
}

// A failed save ends here as a log line, so the handler that changed a setting still runs to its
// end.
void SceneMainManager::SaveSettings() {
    if (auto saved = services().settings.Save(); !saved) {
        services().log.Write("settings not saved: " + saved.error().message);
    }
}

}  // namespace dl
