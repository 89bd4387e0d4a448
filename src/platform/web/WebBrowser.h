#pragma once
// WebBrowser: opens addresses in a new tab of the page's browser, with no
// way back to the page (noopener). Only http and https addresses open, and
// the store's app page: "market://details?id=..." opens as the store's web
// page (https://play.google.com/store/apps/details?id=...), which a phone
// hands to its store app. Anything else (javascript:, data:, file:, a
// relative address) is refused with one log line and never reaches the
// browser. A tab the browser's pop-up blocker keeps closed goes unnoticed.
// Main thread only.

#include <string>

#include "platform/Browser.h"

namespace dl {

class Log;

class WebBrowser : public Browser {
public:
    explicit WebBrowser(Log& log) : log_(log) {}
    void Open(const std::string& address) override;

private:
    Log& log_;
};

}  // namespace dl
