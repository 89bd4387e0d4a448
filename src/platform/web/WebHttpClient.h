#pragma once
// WebHttpClient: HTTP and HTTPS requests on the browser's XMLHttpRequest,
// through emscripten_fetch (link with -sFETCH=1).
//
// Contract
// - Main thread only: Send(), Pump() and the destructor. The fetch
//   callbacks run on the main thread between frames, and that is where
//   requests finish; Pump() only ends the requests whose time-out passed.
// - Send() starts the request at once and returns. A request the browser
//   would refuse outright (not an absolute http/https URL, a method it does
//   not allow, a header name or value it cannot send) is already done with
//   a logged transport error naming the cause.
// - Any answer from the server, whatever its status (404 and 500 too),
//   completes the request with that status and body. The browser follows
//   redirects itself, so a 3xx is never seen; it sends no body with a GET
//   or HEAD, and leaves out the headers a page may not set (Host,
//   Content-Length, Cookie, ...).
// - The server must answer CORS for the page's origin, or the browser keeps
//   the answer from the page: Access-Control-Allow-Origin on every reply,
//   and for a POST with a JSON content type a preflight, OPTIONS answered
//   with Access-Control-Allow-Origin, Access-Control-Allow-Methods: POST and
//   Access-Control-Allow-Headers: Content-Type. The browser does not say
//   why a request failed, so a refused origin, no connection and a failed
//   name lookup are one logged transport error, "no answer the page may
//   read (network error, or no CORS answer for this page's origin)".
// - The time-out covers the whole request and is checked in Pump(); zero
//   or less times out at the first Pump(). Ends as a logged transport
//   error "timed out after S s".
// - A reply longer than maxResponseBytes (unpacked, when it came gzipped) is
//   a logged transport error "the reply is larger than N bytes": at once
//   when its Content-Length says so, else as soon as the browser's progress
//   shows it, and the transfer stops. The browser holds the bytes until
//   then; the program keeps none of them.
// - Destroying the client fails every unfinished request with "the HTTP
//   client shut down" and aborts its transfer; none of its callbacks runs
//   afterwards.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/HttpClient.h"

struct emscripten_fetch_t;

namespace dl {

class Log;

class WebHttpClient : public HttpClient {
public:
    explicit WebHttpClient(Log& log);
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Send(const HttpRequestDesc& desc) override;
    void Pump() override;

private:
    struct Transfer;

    // emscripten_fetch's callbacks, for an answer or a failure and for the
    // progress; userData is the Transfer, or null once the client let go
    // of the fetch.
    static void Finished(emscripten_fetch_t* fetch);
    static void Progressed(emscripten_fetch_t* fetch);

    // Stops the transfer's fetch and forgets the transfer.
    void Close(Transfer& transfer);
    // Logs the failure, then ends `request` with it.
    void Fail(HttpRequest& request, const std::string& method, const std::string& url,
              std::string reason);

    Log& log_;
    std::unordered_map<const Transfer*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace dl
