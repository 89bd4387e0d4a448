#pragma once
// The system share sheet: offers files to the user's other applications,
// with a subject and a text. Fire and forget: Share() says only how the
// files went out, a failure to show them is the backend's log line. Main
// thread only.

#include <string>
#include <vector>

#include "platform/RecordRing.h"

namespace dl {

struct ShareRequest {
    std::vector<std::string> files;
    std::string subject;
    std::string text;
};

// How a request went out: offered to the sheet, or (a device without one,
// a browser without Web Share) saved as downloads instead, which the user
// should be told of; or not at all.
enum class ShareOutcome { Offered, Downloaded, Failed };

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual ShareOutcome Share(const ShareRequest& request) = 0;
};

// Remembers the latest requests (tests, automation dumps; RecordRing.h)
// and answers each with `outcome`.
class RecordingShareSheet : public ShareSheet {
public:
    ShareOutcome Share(const ShareRequest& request) override {
        shared_.Add(request);
        return outcome;
    }
    Recorded<ShareRequest> Take() { return shared_.Take(); }

    ShareOutcome outcome = ShareOutcome::Offered;

private:
    RecordRing<ShareRequest> shared_;
};

// Shares through another sheet and records too.
class TeeShareSheet : public ShareSheet {
public:
    TeeShareSheet(ShareSheet& out, RecordingShareSheet& record) : out_(out), record_(record) {}
    ShareOutcome Share(const ShareRequest& request) override {
        record_.Share(request);
        return out_.Share(request);
    }

private:
    ShareSheet& out_;
    RecordingShareSheet& record_;
};

}  // namespace dl
