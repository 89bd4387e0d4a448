// SkinReport on its own: the request it builds, its delay on the frame
// clock and how each ending reads, against an HTTP client the test answers
// for. The panels are those of the main scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main/SkinReport.h"
#include "tests/main/main_helpers.h"
#include "platform/FrameClock.h"
#include "platform/FrameTask.h"
#include "platform/SceneObject.h"
#include "platform/ui/InputField.h"
#include "ui/PanelAlert.h"
#include "ui/PanelWaiting.h"

namespace dl::maintest {
namespace {

// Keeps every request pending until the test ends it.
class HeldHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Send(const HttpRequestDesc& desc) override {
        sent.push_back(desc);
        requests.push_back(std::make_shared<HttpRequest>());
        return requests.back();
    }
    void Pump() override {}

    std::vector<HttpRequestDesc> sent;
    std::vector<std::shared_ptr<HttpRequest>> requests;
};

// A report on the test scene's alert, waiting panel and reasons field; its
// tasks run on a task list and clock of the test's own.
class ReportRig {
public:
    ReportRig()
        : report_({http, t.config(), *t.object(kPanelAlert).GetComponent<PanelAlert>(),
                   *t.object(kPanelWaiting).GetComponent<PanelWaiting>(), reasons(), [this] { ++successSounds; }}) {
        EXPECT_TRUE(t.config().Set("report_server=https://reports.example"));
    }

    InputField& reasons() { return *t.object(kReasons).GetComponent<InputField>(); }
    bool waitingShown() { return t.object(kPanelWaiting).activeSelf(); }

    // The submit: the waiting panel, then the task.
    void Submit(int skinId) {
        reasons().Type("it is rude");
        report_.Announce(skinId);
        tasks_.Start(report_.Send(), clock_);
    }
    // Frames of `dt` until the clock reads at least `time`.
    void RunTo(double time, float dt = 0.25f) {
        while (clock_.time() < time) Frame(dt);
    }
    void Frame(float dt = 0.25f) {
        clock_.BeginFrame(dt);
        tasks_.Step(clock_);
    }
    bool running() const { return !tasks_.empty(); }

    testkit::TestEngine t{MainDesc()};
    HeldHttpClient http;
    int successSounds = 0;

private:
    SkinReport report_;
    FrameClock clock_;
    TaskList tasks_;  // last: its tasks use the report
};

TEST(SkinReport, PostsTheFixedRequestAfterTheDelay) {
    ReportRig rig;
    rig.Submit(41);
    EXPECT_EQ(WaitingText(rig.t), "Reporting #41");
    rig.RunTo(SkinReport::DELAY - 0.25f);
    EXPECT_TRUE(rig.http.sent.empty()) << "nothing before the delay";
    rig.Frame();
    ASSERT_EQ(rig.http.sent.size(), 1u) << "sent in the frame the delay ends";
    const HttpRequestDesc& r = rig.http.sent[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, "https://reports.example/api/apps/dressloft/v1/skin_reports");
    EXPECT_EQ(r.body, R"({ "action": "report_skin" })");
    EXPECT_EQ(r.body.size(), 27u);
    const std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"}};
    EXPECT_EQ(r.headers, headers);
    EXPECT_EQ(r.timeoutSeconds, 5.0f);
    EXPECT_EQ(r.maxResponseBytes, 64u * 1024u);
}

TEST(SkinReport, TheEndingDecidesTheAlertAndTheFormIsClearedAlways) {
    struct Case {
        const char* what;
        long status;  // 0: a transport error
        bool sent;
    };
    const Case cases[] = {
        {"no connection", 0, false}, {"200", 200, true}, {"204", 204, true}, {"399", 399, true},
        {"400", 400, false},         {"404", 404, false}, {"500", 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportRig rig;
        rig.Submit(41);
        rig.RunTo(3.0);
        ASSERT_EQ(rig.http.requests.size(), 1u);
        EXPECT_FALSE(ShownAlert(rig.t).shown) << "nothing while the request is under way";
        EXPECT_TRUE(rig.waitingShown());
        if (c.status == 0) {
            rig.http.requests[0]->Fail("connection refused");
        } else {
            rig.http.requests[0]->Complete(c.status);
        }
        rig.Frame();
        const Alert a = ShownAlert(rig.t);
        EXPECT_TRUE(a.shown);
        EXPECT_EQ(a.success, c.sent);
        EXPECT_EQ(a.title, c.sent ? "Report Sent!" : "Report Failed!");
        EXPECT_EQ(a.detail, c.sent ? "Thank you for your feedback." : "Please check connection.");
        EXPECT_EQ(rig.successSounds, c.sent ? 1 : 0);
        EXPECT_FALSE(rig.waitingShown());
        EXPECT_EQ(rig.reasons().text(), "");
        EXPECT_FALSE(rig.running());
    }
}

// Two submits in a row are two requests, each ending on its own.
TEST(SkinReport, EachSubmitHasItsOwnRequest) {
    ReportRig rig;
    rig.Submit(41);
    rig.Frame();
    rig.Submit(42);
    rig.RunTo(3.0);
    ASSERT_EQ(rig.http.requests.size(), 2u);
    rig.http.requests[1]->Complete(500);
    rig.Frame();
    EXPECT_EQ(ShownAlert(rig.t).title, "Report Failed!");
    EXPECT_TRUE(rig.running()) << "the first report still waits for its answer";
    CloseAlert(rig.t);
    rig.http.requests[0]->Complete(200);
    rig.Frame();
    EXPECT_EQ(ShownAlert(rig.t).title, "Report Sent!");
    EXPECT_EQ(rig.successSounds, 1);
    EXPECT_FALSE(rig.running());
}

}  // namespace
}  // namespace dl::maintest
