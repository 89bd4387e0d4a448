/*
 * Carries out one report as a coroutine on the frame loop. Announce puts the waiting panel up and
 * Send takes it down again, on failure as on success, so the two belong together.
 */
#include "main/SkinReport.h"

#include <memory>
#include <string>

#include "platform/Config.h"
#include "platform/HttpClient.h"
#include "platform/ui/InputField.h"
#include "ui/PanelAlert.h"
#include "ui/PanelWaiting.h"

namespace dl {

void SkinReport::Announce(int skinId) { desc_.waiting.Show("Reporting #" + std::to_string(skinId)); }

FrameTask SkinReport::Send() {
    co_await WaitSeconds{DELAY};
    // This local lives in the coroutine's frame, which keeps the request alive across the wait
    // below.
    const std::shared_ptr<HttpRequest> request =
        desc_.http.Send({"POST", desc_.config.GetString("report_server") + PATH, BODY,
                         {{"Content-Type", "application/json"}}, TIMEOUT, MAX_REPLY});
    co_await WaitFor(request);
    if (request->transportError() || request->status() >= 400) {
        desc_.alert.Show(false, "Report Failed!", "Please check connection.");
    } else {
        desc_.alert.Show(true, "Report Sent!", "Thank you for your feedback.");
        desc_.playSuccess();
    }
    desc_.waiting.Hide();
    desc_.reasons.SetText("");
}

}  // namespace dl
