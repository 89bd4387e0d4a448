#pragma once
// HTTP requests for frame tasks. Send() starts a request and returns at
// once; the client moves its transfers on in Pump(), which the frame loop
// calls every frame just before frame tasks resume, so a task that awaits a
// request (co_await WaitFor(request)) never blocks the frame loop:
//
//   auto request = services().http.Send({"POST", url, body, headers, 5.0f});
//   co_await WaitFor(request);
//   if (request->transportError() || request->status() >= 400) ...
//
// A finished request has either a transport error (no connection, name
// lookup, time-out, TLS failure, a reply body over maxResponseBytes;
// status() is 0) or a response with its HTTP status and body, whatever that
// status is. A request never keeps more than maxResponseBytes of body.
// Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FrameTask.h"

namespace dl {

struct HttpRequestDesc {
    std::string method;  // "GET", "POST", ...
    std::string url;
    std::string body;    // sent as given; empty for none
    std::vector<std::pair<std::string, std::string>> headers;
    float timeoutSeconds = 30.0f;  // for the whole request
    // A longer reply body ends the request as a transport error as soon as
    // it shows, so a server cannot fill the program's memory.
    std::size_t maxResponseBytes = 1 << 20;
};

class HttpRequest final : public AsyncOperation {
public:
    bool IsDone() const override { return done_; }
    bool transportError() const { return done_ && status_ == 0; }
    const std::string& errorText() const { return error_; }  // transport errors only
    long status() const { return status_; }
    const std::string& response() const { return response_; }

    // For clients: the response arrives in pieces, then one of the endings.
    void AppendResponse(const char* data, std::size_t size) { response_.append(data, size); }
    void Complete(long status) {
        status_ = status;
        done_ = true;
    }
    void Fail(std::string error) {
        status_ = 0;
        error_ = std::move(error);
        done_ = true;
    }

private:
    bool done_ = false;
    long status_ = 0;
    std::string error_;
    std::string response_;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Never null; a request that cannot even start is already done with a
    // transport error.
    virtual std::shared_ptr<HttpRequest> Send(const HttpRequestDesc& desc) = 0;
    // Moves transfers on without waiting; finished requests become done.
    virtual void Pump() = 0;
};

// No network: every request fails at once.
class NoHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Send(const HttpRequestDesc&) override {
        auto request = std::make_shared<HttpRequest>();
        request->Fail("no network on this machine");
        return request;
    }
    void Pump() override {}
};

}  // namespace dl
