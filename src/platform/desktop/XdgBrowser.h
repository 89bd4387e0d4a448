#pragma once
// XdgBrowser: opens addresses with xdg-open, started directly (no shell, so
// nothing in the address is interpreted) and not waited for. A failure to
// start it is one log line. Main thread only.

#include "platform/Browser.h"

namespace dl {

class Log;

class XdgBrowser : public Browser {
public:
    explicit XdgBrowser(Log& log) : log_(log) {}
    void Open(const std::string& address) override;

private:
    Log& log_;
};

}  // namespace dl
