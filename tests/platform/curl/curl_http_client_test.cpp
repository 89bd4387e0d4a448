/*
 * Runs the libcurl-backed HTTP client against small servers on the local machine and checks what a
 * request object holds once it is done. A test hands a description to Send, then calls Pump on its
 * own thread until IsDone turns true; nothing here expects progress without a pump. The checks
 * separate an answer with any HTTP status, which counts as a completed request, from a transport
 * error, which carries an error text. The fixture's capturing sink lets the tests count the log
 * lines that a failure leaves.
 */
#include "platform/curl/CurlHttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "tests/support/LocalHttpServer.h"

namespace dl {
namespace {

using namespace std::string_view_literals;
using testkit::LocalHttpServer;
using ::testing::HasSubstr;

// Pumps the way the frame loop does, once per short "frame", until `done`
// holds; false if it still does not after a bound far beyond any transfer
// here, so that a fault fails the test instead of hanging it.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done) {
    // The steady clock keeps a change of the system time from shortening or stretching the wait.
    // Twenty seconds is twice the default time-out in Get, so a stuck transfer reports its own
    // time-out before this bound is reached.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the first pump, so a request that Send has already finished
    // returns true without one.
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// An address on which nothing listens.
std::string RefusedUrl() {
    // The port is asked for on each call, so a test that later compares the URL with a log line
    // must keep the returned string.
    return "http://127.0.0.1:" + std::to_string(testkit::UnusedLocalPort()) + "/";
}

// The members are filled by position: method, URL, body, headers, time-out. maxResponseBytes is
// not among them and keeps its default unless a test sets it afterwards.
HttpRequestDesc Get(std::string url, float timeoutSeconds = 10.0f) {
    return {"GET", std::move(url), "", {}, timeoutSeconds};
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Uses EXPECT because a gtest ASSERT needs a function that returns void. A request that never
    // finishes is therefore still returned, and callers repeat ASSERT_TRUE(IsDone()) before they
    // read the result.
    std::shared_ptr<HttpRequest> Fetch(const HttpRequestDesc& desc) {
        auto request = client.Send(desc);
        EXPECT_TRUE(PumpUntil(client, [&] { return request->IsDone(); })) << desc.url;
        return request;
    }

    // The order of these three matters: the log is built from the sink and the client from the
    // log, and destruction runs the other way, so the client goes first.
    std::shared_ptr<CapturingLogSink> logSink = std::make_shared<CapturingLogSink>();
    Log log{logSink};
    CurlHttpClient client{log};
};

TEST_F(CurlHttpClientTest, AnyAnswerCompletesWithItsStatusAndBody) {
    struct Case {
        int status;
        std::string body;
    };
    // The sv suffix keeps the zero byte and what follows it; built from a plain literal, the
    // second body would end after "bytes". The blank line inside it must not be taken for the end
    // of the headers.
    const Case cases[] = {
        {200, "ok"},
        {200, std::string("bytes\0\xff\r\n\r\n after"sv)},
        {204, ""},
        {404, "no such skin"},
        {500, "broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        LocalHttpServer server;
        server.SetReply(c.status, c.body);
        const auto request = Fetch(Get(server.url("/skins")));
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->transportError());
        EXPECT_EQ(request->status(), c.status);
        EXPECT_EQ(request->response(), c.body);
        EXPECT_EQ(request->errorText(), "");
    }
    // The sink is not cleared between cases, so this covers all of them: even the 404 and the 500
    // are ordinary answers and leave no log line.
    EXPECT_EQ(logSink->lines(), std::vector<std::string>{});
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsALoggedTransportError) {
    const std::string url = RefusedUrl();
    const auto request = Fetch(Get(url));
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->transportError());
    // Zero stands for "no HTTP answer", as no status line ever arrived.
    EXPECT_EQ(request->status(), 0);
    // Only one word is matched, because libcurl's full wording differs between releases.
    EXPECT_THAT(request->errorText(), HasSubstr("connect"));
    ASSERT_EQ(logSink->lines().size(), 1u);
    EXPECT_THAT(logSink->lines()[0], HasSubstr(url));
    EXPECT_THAT(logSink->lines()[0], HasSubstr(request->errorText()));
}

TEST_F(CurlHttpClientTest, SilentServerTimesOutAsATransportError) {
    LocalHttpServer server;
    server.NeverAnswer();
    // Half a second is far below the bound in PumpUntil, so it is the request's own time-out that
    // ends the wait.
    const auto request = Fetch(Get(server.url("/slow"), 0.5f));
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->transportError());
    EXPECT_THAT(request->errorText(), HasSubstr("Timeout"));
    // The request itself went out: the time-out covers the wait for the answer.
    EXPECT_EQ(server.requests().size(), 1u);
}

// The cap holds whether or not the server announces the length; a stream
// far past it ends the transfer at the cap instead of running to its end.
TEST_F(CurlHttpClientTest, ReplyPastTheCapIsATransportErrorKeepingAtMostTheCap) {
    // 64 * 1024 is 65536, the figure the error text below must name.
    constexpr std::size_t kCap = 64 * 1024;
    struct Case {
        const char* what;
        std::size_t bytes;
        bool streamed;  // no Content-Length: the close ends the body
        bool fits;
    };
    // Both ways of delivering a body are tried on each side of the limit: 65536 bytes pass and
    // 65537 fail. The last stream is 67108864 bytes, 1024 times the cap.
    const Case cases[] = {
        {"exactly the cap", kCap, false, true},
        {"one byte past it", kCap + 1, false, false},
        {"streamed, exactly the cap", kCap, true, true},
        {"streamed, one byte past it", kCap + 1, true, false},
        {"a 64 MiB stream", std::size_t{64} << 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sink lives as long as the test, so it is emptied here for the line count below to
        // concern this case alone.
        logSink->Clear();
        LocalHttpServer server;
        if (c.streamed) {
            server.StreamReply(c.bytes);
        } else {
            server.SetReply(200, std::string(c.bytes, 'x'));
        }
        HttpRequestDesc desc = Get(server.url("/big"));
        desc.maxResponseBytes = kCap;
        const auto request = Fetch(desc);
        ASSERT_TRUE(request->IsDone());
        // Checked for failures too: a cut-off reply may keep the part that arrived, but no more
        // than the cap.
        EXPECT_LE(request->response().size(), kCap);
        if (c.fits) {
            EXPECT_EQ(request->status(), 200) << request->errorText();
            EXPECT_EQ(request->response().size(), c.bytes);
            continue;
        }
        EXPECT_TRUE(request->transportError());
        EXPECT_EQ(request->errorText(), "the reply is larger than 65536 bytes");
        ASSERT_EQ(logSink->lines().size(), 1u);
        EXPECT_THAT(logSink->lines()[0], HasSubstr(request->errorText()));
    }
}

TEST_F(CurlHttpClientTest, ServerReceivesMethodPathBodyAndHeadersAsGiven) {
    struct Case {
        std::string method;
        std::string body;
    };
    const Case cases[] = {
        {"GET", ""},
        {"HEAD", ""},
        {"POST", std::string("\0\x01\xff\r\n\r\nend"sv)},
        {"POST", ""},
        {"PUT", R"({"name":"knight"})"},
        {"PATCH", "x"},
        {"DELETE", ""},
    };
    // The POST body contains a zero byte and a blank line, so its length has to come from the
    // string and not from its content. The two header names are checked with every method,
    // including those without a body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " with " + std::to_string(c.body.size()) + " bytes");
        LocalHttpServer server;
        // The escaped space in the query must arrive as %20, neither decoded nor escaped a second
        // time.
        const auto request = Fetch({c.method, server.url("/api/items?page=2&q=a%20b"), c.body,
                                    {{"Content-Type", "application/octet-stream"},
                                     {"X-Dressloft-Test", "yes"}},
                                    10.0f});
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->status(), 200) << request->errorText();
        // The server's reply when none is set is 200 with "ok"; an answer to HEAD has no body by
        // the rules of HTTP.
        EXPECT_EQ(request->response(), c.method == "HEAD" ? "" : "ok");

        const auto received = server.requests();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method, c.method);
        EXPECT_EQ(received[0].path, "/api/items?page=2&q=a%20b");
        EXPECT_EQ(received[0].body, c.body);
        // Looked up in lower case although sent as "Content-Type", since header names do not
        // depend on case.
        EXPECT_EQ(received[0].header("content-type"), "application/octet-stream");
        EXPECT_EQ(received[0].header("x-dressloft-test"), "yes");
    }
}

TEST_F(CurlHttpClientTest, UrlsOtherThanHttpAreTransportErrors) {
    LocalHttpServer server;  // a port where an unrestricted client would get through
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string url;
        std::string error;
    };
    // The first three are refused for their scheme, the last two because they name no host.
    const Case cases[] = {
        {"ftp://127.0.0.1:" + port + "/", "Unsupported protocol"},
        {"gopher://127.0.0.1:" + port + "/", "Unsupported protocol"},
        {"file:///etc/hostname", "Unsupported protocol"},
        {"http://", "URL"},
        {"", "URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto request = Fetch(Get(c.url));
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(request->transportError());
        EXPECT_THAT(request->errorText(), HasSubstr(c.error));
        // For the file URL this also shows that no file content was handed back.
        EXPECT_EQ(request->response(), "");
    }
    EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(CurlHttpClientTest, UrlRefusedBySendIsAlreadyDone) {
    // Far beyond the longest string libcurl accepts as an option.
    const auto request = client.Send(Get("http://127.0.0.1/" + std::string(9'000'000, 'a')));
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->transportError());
    EXPECT_NE(request->errorText(), "");
}

TEST_F(CurlHttpClientTest, DestroyingTheClientFailsUnfinishedRequests) {
    LocalHttpServer server;
    server.NeverAnswer();
    auto own = std::make_unique<CurlHttpClient>(log);
    const auto waiting = own->Send(Get(server.url("/waiting")));
    // Pumping until the server has seen the request makes sure it is in flight. The second one is
    // sent afterwards and never pumped, so the shutdown meets both stages.
    ASSERT_TRUE(PumpUntil(*own, [&] { return server.requests().size() == 1; }));
    const auto notStarted = own->Send(Get(server.url("/not-started")));

    own.reset();
    // The requests are held by shared pointers and stay readable after the client is gone.
    for (const auto& request : {waiting, notStarted}) {
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(request->transportError());
        EXPECT_EQ(request->errorText(), "the HTTP client shut down");
    }
}

TEST_F(CurlHttpClientTest, RequestsInFlightTogetherFinishIndependently) {
    LocalHttpServer silent, first, second;
    silent.NeverAnswer();
    first.SetReply(200, "first body");
    second.SetReply(404, "second body");

    // Thirty seconds is longer than PumpUntil waits, so this request cannot time out while the
    // others finish.
    const auto held = client.Send(Get(silent.url("/held"), 30.0f));
    const auto a = client.Send(Get(first.url("/a")));
    const auto b = client.Send(Get(second.url("/b")));
    const auto refused = client.Send(Get(RefusedUrl()));
    // The wait includes the silent server's receipt; otherwise the last check could pass with a
    // held request that had never gone out.
    ASSERT_TRUE(PumpUntil(client, [&] {
        return a->IsDone() && b->IsDone() && refused->IsDone() && silent.requests().size() == 1;
    }));

    EXPECT_EQ(a->status(), 200);
    EXPECT_EQ(a->response(), "first body");
    EXPECT_EQ(b->status(), 404);
    EXPECT_EQ(b->response(), "second body");
    EXPECT_TRUE(refused->transportError());
    EXPECT_FALSE(held->IsDone());
}

}  // namespace
}  // namespace dl
