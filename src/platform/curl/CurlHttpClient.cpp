/*
 * Runs HTTP transfers side by side on one libcurl multi handle. Send prepares a Transfer, attaches
 * its easy handle to the multi handle and files it in a map under that handle. Pump lets libcurl
 * work, which hands reply bytes to Write, and then passes each ended transfer to Finish, which
 * completes or fails the request shared with the caller. A failure during set-up ends the request
 * inside Send, so the caller gets a request object either way.
 */
#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace dl {

namespace {

bool CurlReady() {
    // The static makes the global set-up run once per process, even with several clients; a
    // failure is remembered too.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// libcurl takes 0 as "no time-out", so the shortest one is 1 ms; the longest
// is a day, which keeps the conversion defined for any float.
long TimeoutMs(float seconds) {
    const double ms = static_cast<double>(seconds) * 1000.0;
    // Written as a negation so that NaN, which fails every comparison, also gives 1. A time-out of
    // 0.0004 s gives 1, and 2.5 s gives 2500.
    if (!(ms >= 1.0)) return 1;
    return static_cast<long>(std::min(ms, 24.0 * 3600.0 * 1000.0));
}

}  // namespace

// Owns one easy handle and the memory libcurl points into while it runs: body, headers, error
// buffer and the object itself as the write target. It must therefore stay at one address until
// the handle is cleaned up, which is why it lives behind a unique_ptr and cannot be copied.
struct CurlHttpClient::Transfer {
    Transfer(CURL* handle, std::shared_ptr<HttpRequest> owner, const HttpRequestDesc& desc)
        : easy(handle), request(std::move(owner)), method(desc.method), url(desc.url),
          body(desc.body), maxResponseBytes(desc.maxResponseBytes) {}
    ~Transfer() {
        // The handle goes first, since it still refers to the header list.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* easy;
    std::shared_ptr<HttpRequest> request;
    std::string method;  // method and url for the log
    std::string url;
    std::string body;  // libcurl sends it from here without copying
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::size_t maxResponseBytes;
    bool tooLarge = false;  // the write callback stopped the transfer

    // libcurl's write callback: keeps the piece, or takes nothing (which
    // aborts the transfer) when it would pass maxResponseBytes.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // Compares with the room left. With a limit of 10 and 8 bytes stored, a piece of 2 fits
        // and a piece of 3 stops the transfer.
        if (bytes > transfer.maxResponseBytes - transfer.request->response().size()) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.request->AppendResponse(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient(Log& log) : log_(log) {
    if (CurlReady()) multi_ = curl_multi_init();
    if (!multi_) log_.Write("HTTP client: libcurl could not be initialised");
}

CurlHttpClient::~CurlHttpClient() {
    // Must precede the multi clean-up, because it detaches the easy handles and frees them.
    FailAll("the HTTP client shut down");
    if (multi_) curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Send(const HttpRequestDesc& desc) {
    auto request = std::make_shared<HttpRequest>();
    auto fail = [&](const std::string& reason) {
        Fail(*request, desc.method, desc.url, reason);
        return request;
    };
    if (!multi_) return fail("the HTTP client could not start");
    CURL* easy = curl_easy_init();
    if (!easy) return fail("cannot create an HTTP transfer");
    // From here the Transfer owns the easy handle, so the early returns below free it.
    auto transfer = std::make_unique<Transfer>(easy, request, desc);

    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        // The first error sticks and turns later calls into no-ops, so one check after all the
        // options is enough.
        if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, desc.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, TimeoutMs(desc.timeoutSeconds));
    set(CURLOPT_ERRORBUFFER, transfer->error);
    set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));

    // Setting a body makes libcurl send a POST; any other method is named.
    // HEAD must also tell libcurl not to wait for a body.
    const bool withBody = !desc.body.empty() || desc.method == "POST";
    // The pointer goes to the Transfer's copy because the transfer runs on after Send returns,
    // when desc may be gone. The explicit size lets a body contain zero bytes.
    if (withBody) {
        set(CURLOPT_POSTFIELDS, transfer->body.data());
        set(CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->body.size()));
    }
    // A PUT with a body is set up as a POST and renamed; a DELETE without one is a renamed GET.
    if (desc.method == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
    } else if (desc.method != (withBody ? "POST" : "GET")) {
        set(CURLOPT_CUSTOMREQUEST, desc.method.c_str());
    }

    for (const auto& [name, value] : desc.headers) {
        curl_slist* list = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
        // A failed append returns null and leaves the old list intact, so the result is tested
        // before it replaces the pointer the destructor frees.
        if (!list) {
            rc = CURLE_OUT_OF_MEMORY;
            break;
        }
        transfer->headers = list;
    }
    set(CURLOPT_HTTPHEADER, transfer->headers);

    if (rc != CURLE_OK) return fail(curl_easy_strerror(rc));
    const CURLMcode added = curl_multi_add_handle(multi_, easy);
    if (added != CURLM_OK) return fail(curl_multi_strerror(added));
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

void CurlHttpClient::Pump() {
    // Also covers a client that failed to start: its Send adds no transfers, so the null multi
    // handle is never used here.
    if (transfers_.empty()) return;
    int running = 0;
    const CURLMcode performed = curl_multi_perform(multi_, &running);
    if (performed != CURLM_OK) {
        // The multi handle is broken; no transfer can move on any more.
        const std::string reason = curl_multi_strerror(performed);
        log_.Write("HTTP client: " + reason);
        FailAll(reason);
        return;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        // Both values are read from msg before Finish runs, since removing the handle invalidates
        // the message.
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
    }
}

void CurlHttpClient::Finish(void* easy, int code) {
    const auto result = static_cast<CURLcode>(code);
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    // Moved out before the erase, which would otherwise destroy the Transfer while its handle is
    // still attached and its fields are needed below.
    const std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers_.erase(it);
    curl_multi_remove_handle(multi_, easy);

    long status = 0;
    if (result == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested first, because the refused piece makes libcurl report a general write error that
    // would hide the real reason.
    if (transfer->tooLarge) {
        Fail(*transfer->request, transfer->method, transfer->url,
             "the reply is larger than " + std::to_string(transfer->maxResponseBytes) + " bytes");
    } else if (result != CURLE_OK) {
        std::string reason = curl_easy_strerror(result);
        if (transfer->error[0] != '\0') reason += std::string(": ") + transfer->error;
        Fail(*transfer->request, transfer->method, transfer->url, std::move(reason));
    } else if (status == 0) {
        Fail(*transfer->request, transfer->method, transfer->url, "the reply has no HTTP status");
    } else {
        transfer->request->Complete(status);
    }
}

void CurlHttpClient::Fail(HttpRequest& request, const std::string& method,
                          const std::string& url, std::string reason) {
    // Logged first, as the next line moves the text away.
    log_.Write("HTTP " + method + " " + url + " failed: " + reason);
    request.Fail(std::move(reason));
}

void CurlHttpClient::FailAll(const std::string& reason) {
    for (const auto& [easy, transfer] : transfers_) {
        // Each handle is detached before clear() destroys its Transfer and cleans the handle up.
        curl_multi_remove_handle(multi_, easy);
        transfer->request->Fail(reason);
    }
    transfers_.clear();
}

}  // namespace dl
