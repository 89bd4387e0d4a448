#include "platform/web/WebBrowser.h"

#include <emscripten.h>

#include <optional>
#include <string_view>

#include "platform/Log.h"

namespace dl {

namespace {

EM_JS(void, dl_open_tab, (const char* address), { window.open(UTF8ToString(address), "_blank", "noopener"); });

constexpr std::string_view kStoreApp = "market://details?id=";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

// The address a tab opens for `address`, or nothing when it is refused.
std::optional<std::string> TabAddress(const std::string& address) {
    // The scheme is matched from the first byte, so that nothing a URL
    // parser skips (spaces, control characters) can put another in front.
    if (address.find('\0') != std::string::npos) return std::nullopt;
    const std::string_view text = address;
    if (text.starts_with("https://") || text.starts_with("http://")) return address;
    if (text.starts_with(kStoreApp)) return std::string(kStorePage) + address.substr(kStoreApp.size());
    return std::nullopt;
}

}  // namespace

void WebBrowser::Open(const std::string& address) {
    const std::optional<std::string> tab = TabAddress(address);
    if (!tab) {
        log_.Write("not opening \"" + address + "\": only http, https and store addresses open");
        return;
    }
    dl_open_tab(tab->c_str());
}

}  // namespace dl
