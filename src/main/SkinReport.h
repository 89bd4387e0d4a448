#pragma once
// SkinReport: sends a report about a skin to the maker's server and tells
// the user how it went.
//
//   report.Announce(id);              // "Reporting #<id>" on the waiting panel
//   owner.StartTask(report.Send());   // a frame task of the owning component
//
// Send() waits DELAY seconds, then posts BODY to the config key
// "report_server" followed by PATH, with a JSON content type and a TIMEOUT
// for the whole request, and waits for the answer without reading it. A
// transport error (a reply over MAX_REPLY bytes too) or a status of 400 or
// more shows "Report Failed!"; anything else shows "Report Sent!" and plays
// the success sound. Then the waiting panel is hidden and the reasons
// field emptied. The body is the same for every report: it names neither
// the skin nor the typed reasons. Each Send() makes its own request;
// nothing is retried.
//
// Needs: the HTTP client and the config, the alert, the waiting panel and
// the reasons field it updates, and the success sound. They, and this
// object, must outlive every task Send() made: the owner keeps the report
// as a member of the component its tasks run under, which stops them when
// it goes. Main thread only.

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/FrameTask.h"

namespace dl {

class Config;
class HttpClient;
class InputField;
class PanelAlert;
class PanelWaiting;

class SkinReport {
public:
    static constexpr const char* PATH = "/api/apps/dressloft/v1/skin_reports";
    static constexpr const char* BODY = "{ \"action\": \"report_skin\" }";
    static constexpr float DELAY = 1.0f;    // seconds before the request
    static constexpr float TIMEOUT = 5.0f;  // seconds for the whole request
    static constexpr std::size_t MAX_REPLY = 64 * 1024;  // bytes

    struct Desc {
        HttpClient& http;
        const Config& config;
        PanelAlert& alert;
        PanelWaiting& waiting;
        InputField& reasons;
        std::function<void()> playSuccess;
    };

    explicit SkinReport(Desc desc) : desc_(std::move(desc)) {}

    // Shows the waiting panel for skin `skinId` (the stored 0-based id).
    void Announce(int skinId);
    FrameTask Send();

private:
    Desc desc_;
};

}  // namespace dl
