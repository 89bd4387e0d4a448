#pragma once
// XdgShareSheet: offers files through xdg-email (the user's mail program,
// with the files attached), started directly (no shell, so nothing in the
// subject, text or file names is interpreted) and not waited for. A failure
// to start it is one log line. Main thread only.

#include "platform/ShareSheet.h"

namespace dl {

class Log;

class XdgShareSheet : public ShareSheet {
public:
    explicit XdgShareSheet(Log& log) : log_(log) {}
    // Offered once xdg-email started, else Failed.
    ShareOutcome Share(const ShareRequest& request) override;

private:
    Log& log_;
};

}  // namespace dl
