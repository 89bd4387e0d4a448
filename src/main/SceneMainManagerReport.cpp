// Skin reports of SceneMainManager.

#include <memory>
#include <string>

#include "main/SceneMainManager.h"
#include "platform/Config.h"
#include "platform/HttpClient.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/ui/InputField.h"
#include "ui/PanelAlert.h"
#include "ui/PanelWaiting.h"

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

void SceneMainManager::ButtonSubmitReportSkinPressed() {
    if (!wired_) return;
    panelReportSkin->SetActive(false);
    panelWaiting->Show("Reporting #" + std::to_string(currentSkinId));
    StartTask(SendSkinReport());
}

FrameTask SceneMainManager::SendSkinReport() {
    co_await WaitSeconds{REPORT_DELAY};
    // The body names neither the skin nor the typed reasons.
    const std::shared_ptr<HttpRequest> request = services().http.Send(
        {"POST", services().config.GetString("report_server") + REPORT_PATH, REPORT_BODY,
         {{"Content-Type", "application/json"}}, REPORT_TIMEOUT, REPORT_MAX_REPLY});
    co_await WaitFor(request);
    if (request->transportError() || request->status() >= 400) {
        panelAlert->Show(false, "Report Failed!", "Please check connection.");
    } else {
        panelAlert->Show(true, "Report Sent!", "Thank you for your feedback.");
        PlaySuccessSound();
    }
    panelWaiting->Hide();
    reportReasonsInput->SetText("");
}

}  // namespace dl
