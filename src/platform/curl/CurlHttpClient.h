#pragma once
// CurlHttpClient: HTTP and HTTPS requests on libcurl's multi interface.
//
// Contract
// - Main thread only: Send(), Pump() and the destructor.
// - Send() sets a transfer up and returns at once; nothing goes over the
//   wire before the next Pump().
// - Pump() never blocks: it moves every transfer on as far as it can
//   without waiting and finishes the ones that ended.
// - Any answer from the server, whatever its status (404 and 500 too),
//   completes the request with that status and body. A transport error is
//   everything else: a URL that is malformed or not http/https, name lookup,
//   no connection, a TLS failure (certificates and host names are always
//   checked), the time-out for the whole request, a broken reply. Its text
//   is libcurl's description of the error plus its details, and it is
//   logged. Redirects are not followed: a 3xx is an answer like any other.
// - A reply body longer than maxResponseBytes stops the transfer at the
//   piece that would pass it: a logged transport error "the reply is larger
//   than N bytes", the request keeping only the pieces before.
// - A time-out of zero or less times out at once.
// - Destroying the client fails every unfinished request with "the HTTP
//   client shut down".

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/HttpClient.h"

namespace dl {

class Log;

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(Log& log);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Send(const HttpRequestDesc& desc) override;
    void Pump() override;

private:
    struct Transfer;

    // `easy` is the transfer's CURL handle, `code` its CURLcode.
    void Finish(void* easy, int code);
    // Logs the failure, then ends `request` with it.
    void Fail(HttpRequest& request, const std::string& method, const std::string& url,
              std::string reason);
    // Ends every unfinished request with `reason`, without logging.
    void FailAll(const std::string& reason);

    Log& log_;
    // libcurl's handles are opaque pointers; this header keeps libcurl's
    // own out of the files that include it.
    void* multi_ = nullptr;                                          // CURLM*
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL*
};

}  // namespace dl
