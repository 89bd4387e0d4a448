// Menus, the sound switch, the start counter and the rating prompt of
// SceneMainManager.

#include <climits>

#include "main/SceneMainManager.h"
#include "platform/Browser.h"
#include "platform/Config.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Text.h"

namespace dl {

void SceneMainManager::ButtonAboutPressed() {
    if (!wired_) return;
    panelAbout->SetActive(true);
    PlayClickSound();
}

void SceneMainManager::ButtonClosePanelAboutPressed() {
    if (!wired_) return;
    panelAbout->SetActive(false);
    PlayClickSound();
}

void SceneMainManager::ButtonMorePressed() {
    if (!wired_) return;
    panelMore->SetActive(true);
    PlayClickSound();
}

void SceneMainManager::ButtonClosePanelMorePressed() {
    if (!wired_) return;
    panelMore->SetActive(false);
    PlayClickSound();
}

void SceneMainManager::ButtonClosePanelRatePressed() {
    if (!wired_) return;
    panelRate->SetActive(false);
    PlayClickSound();
}

// Closes both panels whichever one the press came from, and sets already_reviewed before the
// browser opens, since the store page may take the player out of the app.
void SceneMainManager::ButtonRateUsClicked() {
    if (!wired_) return;
    panelMore->SetActive(false);
    panelRate->SetActive(false);
    SetSetting("already_reviewed", 1);
    PlayClickSound();
    services().browser.Open(services().config.GetString("store_page"));
}

void SceneMainManager::ButtonPrivacyClicked() {
    if (!wired_) return;
    panelMore->SetActive(false);
    PlayClickSound();
    services().browser.Open(services().config.GetString("privacy_page") + PRIVACY_PATH);
}

void SceneMainManager::ButtonClosePanelExitPressed() {
    if (!wired_) return;
    panelExit->SetActive(false);
    PlayClickSound();
}

// Needs no wired_ check: it uses the services only and no object of the scene.
void SceneMainManager::ButtonExitPressed() { services().control.Quit(); }

void SceneMainManager::ButtonSoundClicked() {
    if (!wired_) return;
    ToggleSound();
    // Read after the toggle, so the label names the new state and not the one just left.
    currentSoundText->text = IsSoundOn() ? "Sound : On" : "Sound : Off";
}

// Stores 1 for on and -1 for off, never 0.
void SceneMainManager::ToggleSound() { SetSetting("sound_is_on", IsSoundOn() ? -1 : 1); }

// Returns the count with this start included. A missing setting reads as 0, so the first start
// returns 1.
int SceneMainManager::IncrementPlayCount() {
    SettingsStore& settings = services().settings;
    const int stored = settings.GetInt("play_count", 0);
    // At INT_MAX the count stays put, because adding one would overflow a signed int, which is
    // undefined behaviour.
    const int count = stored == INT_MAX ? stored : stored + 1;
    settings.SetInt("play_count", count);
    // The new count is set at once, but the save runs as a task of its own, so the caller has its
    // result without waiting for it.
    StartTask(SaveSettingsNextFrame());
    return count;
}

FrameTask SceneMainManager::SaveSettingsNextFrame() {
    // The zero wait is what puts the save off to a later frame.
    co_await WaitSeconds{0};
    SaveSettings();
}

}  // namespace dl
