#pragma once
// Handing files over to the page's user: as downloads (a Blob behind an
// <a download> click, the browser's own download folder and prompts), or
// through the Web Share API where the browser can share them. The bytes
// are copied before the call returns. Main thread only.

#include <cstdint>
#include <span>
#include <string>

#include "platform/Result.h"

namespace dl {

struct WebFile {
    std::span<const std::uint8_t> bytes;
    std::string name;  // the download's file name
    std::string type;  // MIME type, "image/png"
};

// Starts a download of each file. An error when the page could not start
// them; what the browser does with a download after that (a prompt, a
// refusal) is not reported.
Status DownloadFiles(std::span<const WebFile> files);

// Offers the files to navigator.share with `subject` as the title and
// `text`; when the browser cannot share them (navigator.canShare), the files
// download instead, and the answer is true. The share itself ends after
// the call: a cancel by the user is silent, another refusal is a console
// line "share: ..." and the files download instead. An error when the page
// could do neither.
Result<bool> ShareFiles(std::span<const WebFile> files, const std::string& subject, const std::string& text);

// Whether `name` can name a download: not empty, not "." or "..", no path
// separator ('/' or '\') and no NUL byte.
bool IsDownloadName(const std::string& name);

}  // namespace dl
