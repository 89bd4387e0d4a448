#pragma once
// The system share sheet: offers files to the user's other applications,
// with a subject and a text. Fire and forget; a failure to show it is the
// backend's log line. Main thread only.

#include <string>
#include <vector>

#include "platform/RecordRing.h"

namespace dl {

struct ShareRequest {
    std::vector<std::string> files;
    std::string subject;
    std::string text;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

// Remembers the latest requests (tests, automation dumps; RecordRing.h).
class RecordingShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override { shared_.Add(request); }
    Recorded<ShareRequest> Take() { return shared_.Take(); }

private:
    RecordRing<ShareRequest> shared_;
};

// Shares through another sheet and records too.
class TeeShareSheet : public ShareSheet {
public:
    TeeShareSheet(ShareSheet& out, RecordingShareSheet& record) : out_(out), record_(record) {}
    void Share(const ShareRequest& request) override {
        out_.Share(request);
        record_.Share(request);
    }

private:
    ShareSheet& out_;
    RecordingShareSheet& record_;
};

}  // namespace dl
