#include "platform/web/WebHttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace dl {

namespace {

// Why the browser would refuse the request, written to `out`; 0 when it
// would take it. Tried on an XMLHttpRequest that is never sent, so that the
// real one cannot throw into the program.
EM_JS(int, dl_http_refusal,
      (const char* method, const char* url, const char* const* headers, char* out, int outSize), {
          try {
              const address = new URL(UTF8ToString(url));
              if (address.protocol !== "http:" && address.protocol !== "https:") {
                  throw new Error("not an http or https address");
              }
              const xhr = new XMLHttpRequest();
              xhr.open(UTF8ToString(method), address.href);
              for (let at = headers; HEAPU32[at >> 2]; at += 8) {
                  xhr.setRequestHeader(UTF8ToString(HEAPU32[at >> 2]), UTF8ToString(HEAPU32[(at + 4) >> 2]));
              }
              return 0;
          } catch (e) {
              stringToUTF8(String(e.message || e), out, outSize);
              return 1;
          }
      });

// Stops the XMLHttpRequest behind fetch `id` without raising any of its
// events: emscripten_fetch_close() (3.1.6) frees the fetch but lets its
// request run on, and the request's handlers would write into the freed
// fetch. Fetch.xhrs[id - 1] is where emscripten's fetch keeps the request.
EM_JS(void, dl_http_abort, (unsigned id), {
    const xhr = Fetch.xhrs[id - 1];
    if (!xhr) return;
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
    xhr.abort();
});

// Lets go of a fetch: none of its callbacks reaches the client afterwards.
void StopFetch(emscripten_fetch_t* fetch) {
    fetch->userData = nullptr;
    dl_http_abort(fetch->id);
    emscripten_fetch_close(fetch);
}

bool HoldsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

}  // namespace

struct WebHttpClient::Transfer {
    WebHttpClient& client;
    std::shared_ptr<HttpRequest> request;
    std::string method;  // method and url for the log
    std::string url;
    std::string body;  // the fetch reads it from here
    std::size_t maxResponseBytes;
    float timeoutSeconds;
    double deadline;                     // emscripten_get_now() milliseconds
    emscripten_fetch_t* fetch = nullptr;  // set once emscripten_fetch() returned
};

WebHttpClient::WebHttpClient(Log& log) : log_(log) {}

WebHttpClient::~WebHttpClient() {
    for (const auto& [key, transfer] : transfers_) {
        if (transfer->fetch) StopFetch(transfer->fetch);
        transfer->request->Fail("the HTTP client shut down");
    }
}

std::shared_ptr<HttpRequest> WebHttpClient::Send(const HttpRequestDesc& desc) {
    auto request = std::make_shared<HttpRequest>();
    auto fail = [&](std::string reason) {
        Fail(*request, desc.method, desc.url, std::move(reason));
        return request;
    };

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    bool nul = HoldsNul(desc.method) || HoldsNul(desc.url);
    std::vector<const char*> headers;
    for (const auto& [name, value] : desc.headers) {
        nul = nul || HoldsNul(name) || HoldsNul(value);
        headers.push_back(name.c_str());
        headers.push_back(value.c_str());
    }
    headers.push_back(nullptr);
    if (nul) return fail("the method, address or a header holds a NUL byte");
    if (desc.method.size() >= sizeof attr.requestMethod) return fail("the method is too long");
    char refusal[256] = {};
    if (dl_http_refusal(desc.method.c_str(), desc.url.c_str(), headers.data(), refusal, sizeof refusal)) {
        return fail(refusal);
    }

    const float timeout = desc.timeoutSeconds > 0 ? desc.timeoutSeconds : 0.0f;
    auto owned = std::make_unique<Transfer>(Transfer{*this, request, desc.method, desc.url, desc.body,
                                                     desc.maxResponseBytes, timeout,
                                                     emscripten_get_now() + timeout * 1000.0});
    Transfer* transfer = owned.get();
    std::strcpy(attr.requestMethod, desc.method.c_str());
    attr.userData = transfer;
    attr.onsuccess = &Finished;
    attr.onerror = &Finished;
    attr.onprogress = &Progressed;
    // The whole reply in memory, and no look into emscripten's IndexedDB
    // cache of downloads.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.requestHeaders = headers.data();
    if (!transfer->body.empty()) {
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    // In the map before the fetch starts: a fetch that fails while it
    // starts finishes inside emscripten_fetch().
    transfers_.emplace(transfer, std::move(owned));
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, desc.url.c_str());
    const auto it = transfers_.find(transfer);
    if (it == transfers_.end()) return request;
    if (!fetch) {
        transfers_.erase(it);
        return fail("the browser could not start the request");
    }
    transfer->fetch = fetch;
    return request;
}

void WebHttpClient::Pump() {
    if (transfers_.empty()) return;
    const double now = emscripten_get_now();
    std::vector<Transfer*> late;
    for (const auto& [key, transfer] : transfers_) {
        if (transfer->fetch && now >= transfer->deadline) late.push_back(transfer.get());
    }
    for (Transfer* transfer : late) {
        Fail(*transfer->request, transfer->method, transfer->url,
             "timed out after " + Seconds(transfer->timeoutSeconds) + " s");
        Close(*transfer);
    }
}

void WebHttpClient::Finished(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (!transfer) return;
    transfer->fetch = fetch;
    WebHttpClient& client = transfer->client;
    HttpRequest& request = *transfer->request;
    if (fetch->status == 0) {
        client.Fail(request, transfer->method, transfer->url,
                    "no answer the page may read (network error, or no CORS answer for this page's origin)");
    } else {
        request.AppendResponse(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        request.Complete(fetch->status);
    }
    client.Close(*transfer);
}

void WebHttpClient::Progressed(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    if (!transfer) return;
    transfer->fetch = fetch;
    // Without streamed data, dataOffset is what arrived so far, unpacked,
    // and totalBytes the Content-Length (0 when there is none). The browser
    // raises a progress with the whole length before the reply finishes, so
    // no longer reply reaches Finished().
    const std::uint64_t shown = std::max(fetch->dataOffset + fetch->numBytes, fetch->totalBytes);
    if (shown <= transfer->maxResponseBytes) return;
    transfer->client.Fail(*transfer->request, transfer->method, transfer->url,
                          "the reply is larger than " + std::to_string(transfer->maxResponseBytes) + " bytes");
    transfer->client.Close(*transfer);
}

void WebHttpClient::Close(Transfer& transfer) {
    StopFetch(transfer.fetch);
    transfers_.erase(&transfer);
}

void WebHttpClient::Fail(HttpRequest& request, const std::string& method, const std::string& url,
                         std::string reason) {
    log_.Write("HTTP " + method + " " + url + " failed: " + reason);
    request.Fail(std::move(reason));
}

}  // namespace dl
