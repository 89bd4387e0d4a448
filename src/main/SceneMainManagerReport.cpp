// Skin reports of SceneMainManager: the form's handlers; SkinReport sends.

#include "main/SceneMainManager.h"
#include "main/SkinReport.h"
#include "platform/SceneObject.h"

namespace dl {

void SceneMainManager::ButtonReportSkinPressed() {
    if (!wired_) return;
    panelReportSkin->SetActive(true);
}

void SceneMainManager::ButtonClosePanelReportSkinPressed() {
    if (!wired_) return;
    panelReportSkin->SetActive(false);
    PlayClickSound();
}

// Closes the form, passes the id to Announce and only then starts the sending, so Announce has run
// before the task exists.
void SceneMainManager::ButtonSubmitReportSkinPressed() {
    if (!wired_) return;
    panelReportSkin->SetActive(false);
    reports_->Announce(currentSkinId);
    StartTask(SendSkinReport());
}

// Not a coroutine itself: it passes on the task made by Send, and StartTask runs it.
FrameTask SceneMainManager::SendSkinReport() { return reports_->Send(); }

}  // namespace dl
