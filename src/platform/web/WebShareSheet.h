#pragma once
// WebShareSheet: offers the request's files, read from the program's file
// system, to the Web Share API with the subject as its title and the text;
// where the browser cannot share them (no Web Share, or a file type it does
// not share), each file downloads instead (WebDownload.h). A file that
// cannot be read, or a page that can do neither, is one log line and
// nothing is shared; a refusal that comes after the call is a console line
// (WebDownload.h). Sharing needs the user's recent tap, as the Share
// button's is. Fire and forget; main thread only.

#include "platform/ShareSheet.h"

namespace dl {

class Log;

class WebShareSheet : public ShareSheet {
public:
    explicit WebShareSheet(Log& log) : log_(log) {}
    // Offered when the Web Share API took the files (a refusal after the
    // call still downloads them), Downloaded when the browser cannot share
    // them, Failed when neither could start.
    ShareOutcome Share(const ShareRequest& request) override;

private:
    Log& log_;
};

}  // namespace dl
