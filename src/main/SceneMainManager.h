#pragma once
// SceneMainManager: the controller of the main scene. It holds the scene's
// panels, labels, figures and effects, the catalogue state (page, page
// size, current skin), the skin on show in the skin view (shownSkin(), a
// catalogue skin or a file's) and the spin of the showcase figure's body;
// it runs the scene's start-up, and every button of the scene calls one of
// its handlers by name. Its object also carries the AudioSource it plays the
// click and success sounds through.
//
// Created():  pageIndex = 0, skinCount = SKIN_COUNT, audioSource = the
//             AudioSource on this object, pageSize = characters.size(),
//             showBody = the transform of the first Body depth-first in
//             characterShow's object (the object itself first).
// Constructed: minecraftFolder = "games/com.mojang/minecraftpe".
// Started():  panelSave = panelSaveAndroid; fader opaque, then fading out
//             at FADE_OUT_SPEED (not awaited); the banner, the save and the
//             back-key interstitials are created and loaded; LoadPage() of
//             page 0; counts the start in "play_count" and opens panelRate
//             on every REVIEW_FREQ-th start unless "already_reviewed" is 1;
//             lastAdTime = -9999. The count is saved in the task step of
//             the next frame, so that the first frame never waits for the
//             disk; a run that ends sooner saves it on its way out.
// Update():   spins showBody by SPIN_SPEED degrees per second of frame
//             time while a rotate button is held (right wins over left);
//             then, if the back key went down this frame, the back-key gate.
//
// Ads (SceneMainManagerAds.cpp): the ad SDKs were started by the welcome
// scene. Their events reach the handlers below through the main-thread
// queue (AdCallbacks), never directly from an SDK's thread.
//
// The work of the exports, the reports and the two ad gates is done by
// pieces the controller owns and hands what they need (SkinExport.h,
// SkinReport.h, AdGate.h); their handlers here close a panel, click and
// forward the skin on show (the report: the current skin). The export and
// report pieces exist once Created() found the wiring complete, the gates
// once Started() requested their interstitials.
//
// Scene fields are wired in the scene description: every one but
// permissionManager must be set,
// characters must hold at least one figure and swordNode at least one child.
// Created() checks this; a controller missing any of them logs what is
// missing once and then does nothing (hooks and handlers alike). Settings ("sound_is_on", "play_count",
// "already_reviewed") are saved right after every write, but for the start's count
// (see Started()). The controller
// owns none of the objects it refers to. Main thread only.
//
// Handlers are split by concern: SceneMainManager.cpp (hooks, sounds),
// SceneMainManagerPages.cpp (pages and the skin view),
// SceneMainManagerMenus.cpp (menus, sound switch, rating),
// SceneMainManagerExport.cpp (the save panel: Minecraft, skin pack, gallery,
// share),
// SceneMainManagerFavorites.cpp (favourite toggle and panel),
// SceneMainManagerReport.cpp (the report form),
// SceneMainManagerAds.cpp (banner, save and back-key gates).
//
// Index of this file:
//   Forward declarations
//   Constants and fields
//   Construction and handlers
//   Pages, sounds and settings
//   Hooks and private members

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdCallbacks.h"
#include "ads/AdIds.h"
#include "main/ShownSkin.h"
#include "platform/Component.h"
#include "platform/FrameTask.h"
#include "platform/ads/MobileAds.h"
#include "platform/PixelTexture.h"
#include "platform/Result.h"

namespace dl {

// ---- Forward declarations ----

template <class T>
class ClassBuilder;
class AdGate;
class AudioSource;
class Character;
class CubeDude;
class Fader;
class FavoriteManager;
class InputField;
class PanelAlert;
class PanelFavorite;
class PanelWaiting;
class PermissionManager;
class SceneObject;
class SkinExport;
class SkinReport;
class Text;
class Transform;
struct AudioClip;
namespace Helper {
class Rotator;
}

// ---- Constants and fields ----

class SceneMainManager : public Component {
public:
    static constexpr int SKIN_COUNT = 980;
    static constexpr float FADE_OUT_SPEED = 2.3f;
    static constexpr float SPIN_SPEED = 147.0f;  // degrees per second
    static constexpr int REVIEW_FREQ = 3;
    static constexpr float SOUND_VOL = 0.25f;
    static constexpr float SWORD_BURST_LIFETIME = 2.0f;  // seconds
    static constexpr float CAMERA_ROTATE_SPEED = 40.0f;  // degrees per second
    // Below the host of the config key "privacy_page". The store page is the
    // config key "store_page".
    static constexpr const char* PRIVACY_PATH = "/privacy-policy";
    // The save gate shows an ad only when more than this many seconds passed
    // since it last started one.
    static constexpr float SAVE_AD_INTERVAL = 120.0f;

    // Scene fields.
    Text* textId = nullptr;
    std::vector<CubeDude*> characters;
    Character* characterShow = nullptr;
    SceneObject* panelIndex = nullptr;
    SceneObject* panelShow = nullptr;
    SceneObject* panelSave = nullptr;  // set to panelSaveAndroid at start
    SceneObject* panelSaveAndroid = nullptr;
    SceneObject* panelAbout = nullptr;
    SceneObject* panelMore = nullptr;
    SceneObject* panelRate = nullptr;
    SceneObject* panelReportSkin = nullptr;
    SceneObject* panelExit = nullptr;
    PanelAlert* panelAlert = nullptr;
    PanelWaiting* panelWaiting = nullptr;
    PanelFavorite* panelFavorite = nullptr;
    Transform* plane = nullptr;
    Transform* grid = nullptr;
    Text* currentSoundText = nullptr;
    Fader* fader = nullptr;
    std::shared_ptr<const AudioClip> soundClick;
    std::shared_ptr<const AudioClip> soundSuccess;
    InputField* reportReasonsInput = nullptr;
    Helper::Rotator* cameraRotator = nullptr;
    Transform* swordNode = nullptr;
    std::string swordParticlePrefab;  // prefab name, copied under the scene root
    FavoriteManager* favoriteManager = nullptr;
    // Optional: without it the Minecraft export writes without asking.
    PermissionManager* permissionManager = nullptr;
    // The skin view's buttons that act on a catalogue skin; hidden while a
    // file's skin is on show.
    SceneObject* buttonFavorite = nullptr;
    SceneObject* buttonReport = nullptr;

    // Managed by code.
    int swordIndex = 0;
    AudioSource* audioSource = nullptr;
    int pageSize = 0;
    int pageIndex = 0;
    int skinCount = 0;
    Transform* showBody = nullptr;
    bool rotatingRight = false;
    bool rotatingLeft = false;
    int currentSkinId = 0;
    std::string minecraftFolder = "games/com.mojang/minecraftpe";
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> saveInterstitial;
    std::unique_ptr<InterstitialAd> exitInterstitial;
    float lastAdTime = 0.0f;  // platform clock, seconds since the app started

    // ---- Construction and handlers ----

    SceneMainManager();
    ~SceneMainManager() override;

    static void Describe(ClassBuilder<SceneMainManager>& c);

    // Pages (SceneMainManagerPages.cpp). Page bounds: 0 to
    // skinCount / pageSize; Previous and Next do nothing (and stay silent)
    // at the ends. Shuffle draws from 0 to skinCount / pageSize - 2.
    void ButtonFirstPressed();
    void ButtonPreviousPressed();
    void ButtonNextPressed();
    void ButtonShufflePressed();
    void ButtonHomePressed();
    // Skin view controls. The rotate handlers only set or clear the flags
    // Update() reads, and make no sound.
    void ButtonRotateRightHold();
    void ButtonRotateRightUnhold();
    void ButtonRotateLeftHold();
    void ButtonRotateLeftUnhold();
    void ButtonToggleRotationPressed();
    // Shows the next child of swordNode (wrapping) and a particle burst at
    // swordNode's world position that is destroyed SWORD_BURST_LIFETIME
    // seconds later.
    void ButtonRandomSwordPressed();

    // Menus, sound switch and rating (SceneMainManagerMenus.cpp).
    void ButtonAboutPressed();
    void ButtonClosePanelAboutPressed();
    void ButtonMorePressed();
    void ButtonClosePanelMorePressed();
    void ButtonClosePanelRatePressed();
    void ButtonRateUsClicked();
    void ButtonPrivacyClicked();
    void ButtonClosePanelExitPressed();
    void ButtonExitPressed();  // quits, without a sound
    void ButtonSoundClicked();  // flips the switch; no sound either way

    // Ads (SceneMainManagerAds.cpp). The save gate: clicks, then shows the
    // loaded save interstitial, else a ready video, when more than
    // SAVE_AD_INTERVAL seconds passed since lastAdTime (which it then sets);
    // otherwise opens panelSave at once. The panel opens when the ad ends.
    void ButtonSavePressed();
    // Create and load the ad objects, and make the gates that show them.
    void RequestBanner();
    void RequestSaveInterstitial();
    void RequestExitInterstitial();
    // Reload the interstitial first, then open the gate's panel.
    void OnSaveInterstitialClosed();
    void OnExitInterstitialClosed();
    void OnSaveVideoResult();
    void OnExitVideoResult();

    // The save panel (SceneMainManagerExport.cpp). The exports act on
    // shownSkin(); what each one does, and how it fails, is SkinExport's.
    // Closes panelSave, clicks, SaveSkinToMinecraft(). While the storage
    // permission is missing it asks for it again instead (the permission
    // dialog comes back) and writes nothing.
    void ButtonSaveMCPEPressed();
    // Closes panelSave, clicks, adds the skin to the player's skin pack and
    // writes it (SkinExport::AddToSkinPack); the same permission check as
    // ButtonSaveMCPEPressed first.
    void ButtonAddToMinecraftPressed();
    // Closes panelMore, clicks, opens the account site's remote-skin page
    // for currentSkinId's file (SkinExport::OpenAccountPage): the page
    // view's button, and only catalogue skins have a file on the host.
    void ButtonSaveMCPCPressed();
    // Stores the skin in the gallery album (SkinExport::FileNameOf) with
    // OnGallerySaved as the outcome's callback, then closes panelSave and
    // clicks.
    void ButtonSaveGalleryPressed();
    // Closes panelSave, clicks, writes the skin's file into the cache
    // folder and offers it to the share sheet.
    void ButtonSaveSharePressed();
    void ButtonClosePanelSavePressed();
    // The gallery's outcome as an alert (SkinExport::ShowGalleryResult).
    void OnGallerySaved(const std::optional<std::string>& error);
    // Replaces custom.png in the minecraftFolder found below the storage
    // path, or, as a download, hands over the skin pack with the skin; the
    // outcome is an alert (SkinExport::SaveToMinecraft).
    void SaveSkinToMinecraft();
    // SkinExport's ExternalStoragePath, FindMinecraftFolder (of
    // minecraftFolder) and CopySkinTexture (of shownSkin()); none or an
    // error on an unwired controller.
    std::optional<std::string> GetExternalStoragePath();
    std::optional<std::string> FindMinecraftFolder(const std::string& path);
    Result<PixelTexture> CopyCurrentSkinTexture();

    // Favourites (SceneMainManagerFavorites.cpp). The toggle removes the
    // current skin if it is a favourite, refuses when the list is full, and
    // otherwise adds it (success sound; closing the alert opens the panel).
    void ButtonAddFavoritePressed();
    void ShowFavoritePanel();  // silent; the "added" alert's follow-up
    void ButtonShowFavoritePressed();
    void ButtonClosePanelFavoritePressed();
    // Opens favourite `index` (a slot) in the skin view; empty slots do
    // nothing.
    void ButtonFavoriteSkinPresssed(int index);

    // Reports (SceneMainManagerReport.cpp).
    void ButtonReportSkinPressed();  // silent
    void ButtonClosePanelReportSkinPressed();
    // Closes the form, shows "Reporting #<id>" and starts SendSkinReport.
    void ButtonSubmitReportSkinPressed();
    // SkinReport::Send(): after a delay, posts the report and shows how it
    // went; then hides the waiting panel and empties the reasons field.
    // Wired controllers only.
    FrameTask SendSkinReport();

    // ---- Pages, sounds and settings ----

    // Fills every slot with page pageIndex: skin, tap callback (ShowSkin),
    // "HERO " label and a random "Attack_01".."Attack_18" trigger. Slots
    // past the catalogue on the last page are hidden (here and in
    // ShowIndex) and keep their old skin; currentSkinId and textId keep the
    // last real slot's id.
    void LoadPage();
    // Switches to the skin view showing catalogue skin `skinId` (the number
    // label "# <id + 1>", the favourite and report buttons shown), body
    // turned to 45 degrees; clicks.
    void ShowSkin(int skinId);
    // The skin view on the skin file at `path`, read through the file
    // system: a PNG of 64x64 or 64x32 pixels (a legacy skin the body
    // converts), named after the file, which the number label shows; the
    // favourite and report buttons hidden; silent. currentSkinId is left
    // alone. Any other file is the failure alert "Can't Open skin!" with the
    // reason (missing, unreadable, not a PNG, not a skin's size) and a log
    // line naming the path, and the view stays as it was.
    void ShowSkinFile(const std::string& path);
    // The skin the skin view shows and the save panel exports: the last one
    // ShowSkin or ShowSkinFile put there (none before the first).
    const ShownSkin& shownSkin() const { return shownSkin_; }
    // Switches back to the page view; the figures keep their page. Silent.
    void ShowIndex();

    // Sounds: silent while the sound switch is off.
    void PlayClickSound();
    void PlaySuccessSound();
    // "sound_is_on" (absent: 1) equals 1.
    bool IsSoundOn() const;
    // Writes -1 to "sound_is_on" when on, else 1, and saves.
    void ToggleSound();
    // Adds one to "play_count" (absent: 0; at INT_MAX it stays there),
    // saves it in the next frame, returns the new count.
    int IncrementPlayCount();
    // The catalogue figures, slot by slot (the scene field characters).
    const std::vector<CubeDude*>& catalogueFigures() const { return characters; }

    // ---- Hooks and private members ----

protected:
    void Created() override;
    void Started() override;
    void Update() override;

private:
    // The back key: the loaded exit interstitial, else a ready video, else
    // panelExit in the same frame. No pacing; lastAdTime is left alone.
    void BackKeyGate();
    // Every scene field set; logs each one missing.
    bool CheckWiring() const;
    bool SlotInCatalogue(int slot) const;
    // Switches to the skin view (which creates the showcase body) and makes
    // `skin` the skin on show, the number label reading `label`; the caller
    // then dresses the body.
    void ShowSkinView(ShownSkin skin, const std::string& label);
    // The Minecraft exports' first steps: closes the save panel with a
    // click; without the write permission asks for it again and returns
    // false (the export does not run).
    bool CloseSavePanelForMinecraft();
    void PlaySound(const std::shared_ptr<const AudioClip>& clip);
    void SetSetting(const std::string& key, int value);
    // Saves the settings store; a failure is one log line.
    void SaveSettings();
    FrameTask SaveSettingsNextFrame();

    bool wired_ = false;
    ShownSkin shownSkin_;
    AdIds adIds_;
    std::unique_ptr<AdCallbacks> adCallbacks_;
    // Last, so that they go first: the gates refer to the interstitials.
    std::unique_ptr<SkinExport> exports_;
    std::unique_ptr<SkinReport> reports_;
    std::unique_ptr<AdGate> saveGate_;
    std::unique_ptr<AdGate> exitGate_;
};

}  // namespace dl
