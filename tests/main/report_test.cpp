// The report form through the controller, against a server on 127.0.0.1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/SkinReport.h"
#include "tests/main/main_helpers.h"
#include "platform/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRect.h"
#include "tests/support/LocalHttpServer.h"

namespace dl::maintest {
namespace {

// Fills in the report form as a user would, submits it, and checks both what reaches a local
// server and what the scene shows afterwards. The server's address goes into the config before the
// submit, and frames then run until an alert appears, which marks the end of a report whether it
// was sent or failed. A report waits one second before it leaves and gives up five seconds later,
// so the cases about timing control the frame time themselves. The sound record is emptied at
// chosen points, so that each check sees only the clips played since then.
InputField& Reasons(testkit::TestEngine& t) { return *t.object(kReasons).GetComponent<InputField>(); }

// A click into the form's text field, then `text` typed.
void TypeReasons(testkit::TestEngine& t, const std::string& text) {
    t.toolkit().Layout(t.scene(), t.window());  // the form opened after the last layout
    t.Click(t.object(kReasons).GetComponent<UiRect>()->screenRect().center());
    t.Type(text);
}

// Opens the report form on skin 41, types into it and submits.
void Submit(testkit::TestEngine& t, const std::string& server) {
    // A failed assertion in a helper returns from the helper alone; the calling test carries on
    // after it.
    ASSERT_TRUE(t.config().Set("report_server=" + server));
    Manager(t).ShowSkin(41);
    t.Press("ButtonReportSkinPressed");
    TypeReasons(t, "it is rude");
    // Empties the record, so that the clips a caller takes later come from the submit or from the
    // answer.
    t.TakeSounds();
    t.Press("ButtonSubmitReportSkinPressed");
}

bool Finished(testkit::TestEngine& t) { return ShownAlert(t).shown; }

TEST(ReportForm, TheServersAnswerDecidesTheAlert) {
    struct Case {
        int status;
        const char* body;
        bool sent;
    };
    // A 2xx status counts as sent with or without a body, while 404 and 500 count as failed.
    const Case cases[] = {{200, "thanks", true}, {204, "", true}, {404, "no", false}, {500, "oops", false}};
    for (const Case& c : cases) {
        testkit::LocalHttpServer server;
        server.SetReply(c.status, c.body);
        testkit::TestEngine t(MainDesc());
        Submit(t, server.url(""));
        EXPECT_FALSE(t.object(kPanelReportSkin).activeSelf());
        EXPECT_TRUE(t.object(kPanelWaiting).activeSelf());
        EXPECT_EQ(WaitingText(t), "Reporting #41");
        EXPECT_TRUE(t.TakeClips().empty()) << "submit is silent";

        ASSERT_TRUE(t.RunUntil([&] { return Finished(t); }, 20.0)) << c.status;
        const Alert a = ShownAlert(t);
        EXPECT_EQ(a.success, c.sent) << c.status;
        EXPECT_EQ(a.title, c.sent ? "Report Sent!" : "Report Failed!") << c.status;
        EXPECT_EQ(a.detail, c.sent ? "Thank you for your feedback." : "Please check connection.") << c.status;
        // The clips were taken once right after the submit, so this list holds only what the
        // answer caused: one sound on success, none on failure.
        EXPECT_EQ(t.TakeClips(), c.sent ? std::vector<std::string>{"Sounds/Success"} : std::vector<std::string>{});
        EXPECT_FALSE(t.object(kPanelWaiting).activeSelf());
        // The typed reasons are cleared after a failure too, not only after a success.
        EXPECT_EQ(Reasons(t).text(), "");
        // Exactly one request even for 404 and 500: a failed report is not tried again by itself.
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

// A longer answer than SkinReport::MAX_REPLY is refused, whether announced or
// streamed without end.
TEST(ReportForm, AnAnswerPastTheCapFails) {
    constexpr std::size_t kCap = SkinReport::MAX_REPLY;
    struct Case {
        const char* what;
        std::size_t bytes;
        bool streamed;
        bool sent;
    };
    // The cap is inclusive: kCap bytes still count as sent and kCap + 1 do not. The streamed case
    // is 64 << 20 = 67,108,864 bytes.
    const Case cases[] = {
        {"exactly the cap", kCap, false, true},
        {"one byte past it", kCap + 1, false, false},
        {"a 64 MiB stream", std::size_t{64} << 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::LocalHttpServer server;
        if (c.streamed) {
            server.StreamReply(c.bytes);
        } else {
            // The status is 200 on both sides of the cap, so only the length can make the report
            // fail.
            server.SetReply(200, std::string(c.bytes, 'x'));
        }
        testkit::TestEngine t(MainDesc());
        Submit(t, server.url(""));
        ASSERT_TRUE(t.RunUntil([&] { return Finished(t); }, 20.0));
        EXPECT_EQ(ShownAlert(t).title, c.sent ? "Report Sent!" : "Report Failed!");
        // The log line separates a refused length from other failures, which show the same alert
        // title.
        EXPECT_EQ(t.Logged("the reply is larger than"), !c.sent);
        EXPECT_FALSE(t.object(kPanelWaiting).activeSelf());
    }
}

TEST(ReportForm, SendsTheFixedBodyAndHeaderOnly) {
    testkit::LocalHttpServer server;
    testkit::TestEngine t(MainDesc());
    Submit(t, server.url(""));
    ASSERT_TRUE(t.RunUntil([&] { return Finished(t); }, 20.0));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const testkit::ReceivedRequest& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/apps/dressloft/v1/skin_reports");
    EXPECT_EQ(r.body, R"({ "action": "report_skin" })");
    // The spaces inside the braces count: 2 + 8 + 2 + 13 + 2 = 27 bytes.
    EXPECT_EQ(r.body.size(), 27u);
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    // Submit typed "it is rude" on skin 41, so either one would be found here if the form's
    // contents were sent along.
    EXPECT_EQ(r.body.find("rude"), std::string::npos);
    EXPECT_EQ(r.path.find("41"), std::string::npos) << "the skin is not named either";
}

TEST(ReportForm, NothingIsSentDuringTheFirstSecond) {
    testkit::LocalHttpServer server;
    testkit::TestEngine t(MainDesc());
    Submit(t, server.url(""));
    // Ends 0.05 s short of the delay. Three more frames of this length would pass it (53 x 0.019 =
    // 1.007), so the count has little room to grow.
    for (int i = 0; i < 50; ++i) t.RunFrame(0.019f);  // 0.95 s
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(Finished(t));
}

TEST(ReportForm, ARefusedConnectionFails) {
    testkit::TestEngine t(MainDesc());
    Submit(t, "http://127.0.0.1:" + std::to_string(testkit::UnusedLocalPort()));
    ASSERT_TRUE(t.RunUntil([&] { return Finished(t); }, 20.0));
    EXPECT_EQ(ShownAlert(t).title, "Report Failed!");
    EXPECT_FALSE(t.object(kPanelWaiting).activeSelf());
    EXPECT_EQ(Reasons(t).text(), "");
}

// About six seconds of real time: the one-second delay, then the five-second
// time-out.
TEST(ReportFormSlow, AServerThatNeverAnswersFailsAfterTheTimeOut) {
    testkit::LocalHttpServer server;
    server.NeverAnswer();
    testkit::TestEngine t(MainDesc());
    Submit(t, server.url(""));
    const float submitted = t.engine().clock().time();
    auto last = std::chrono::steady_clock::now();
    // Frame time follows the wall clock, as in a real run.
    ASSERT_TRUE(t.RunUntil(
        [&] {
            const auto now = std::chrono::steady_clock::now();
            // Hands the engine the real seconds since the previous pass, so that the delay and the
            // time-out add up on the engine's clock, which is read again after the loop.
            t.RunFrame(std::chrono::duration<float>(now - last).count());
            last = now;
            return Finished(t);
        },
        30.0, 0.0f));
    const float elapsed = t.engine().clock().time() - submitted;
    EXPECT_EQ(ShownAlert(t).title, "Report Failed!");
    // The delay and the time-out make 6 s. The lower bound leaves 0.1 s for rounding, the upper
    // one 3 s for a slow machine.
    EXPECT_GE(elapsed, 5.9f);
    EXPECT_LT(elapsed, 9.0f);
    EXPECT_EQ(Reasons(t).text(), "");
}

TEST(ReportForm, ClosingTheFormSendsNothingAndKeepsTheText) {
    testkit::LocalHttpServer server;
    testkit::TestEngine t(MainDesc());
    // The server is configured although nothing should arrive, so that a report sent by mistake
    // would be recorded.
    ASSERT_TRUE(t.config().Set("report_server=" + server.url("")));
    Manager(t).ShowSkin(41);
    t.TakeSounds();
    t.Press("ButtonReportSkinPressed");
    EXPECT_TRUE(t.object(kPanelReportSkin).activeSelf());
    EXPECT_TRUE(t.TakeClips().empty()) << "opening the form is silent";
    TypeReasons(t, "it is rude");
    t.Press("ButtonClosePanelReportSkinPressed");
    EXPECT_FALSE(t.object(kPanelReportSkin).activeSelf());
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"});
    // A report leaves only after its delay, so the check for requests has to wait a good while
    // after the form is closed.
    for (int i = 0; i < 180; ++i) t.RunFrame();
    EXPECT_TRUE(server.requests().empty());
    // Unlike a finished report, closing the form keeps what was typed.
    EXPECT_EQ(Reasons(t).text(), "it is rude");
}

}  // namespace
}  // namespace dl::maintest
