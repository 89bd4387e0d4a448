/*
 * Reads every requested file into memory before offering any, so one unreadable path ends the call
 * with nothing shared. The bytes then go to ShareFiles in a single call with their bare names and
 * MIME types. That call's result selects the outcome: true for Downloaded, false for Offered, an
 * error for Failed.
 */
#include "platform/web/WebShareSheet.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/web/WebDownload.h"

namespace dl {

namespace {

// Files the program shares are small: PNG images and skin packs.
constexpr std::uintmax_t kMaxShareBytes = 16u << 20;

}  // namespace

ShareOutcome WebShareSheet::Share(const ShareRequest& request) {
    if (request.files.empty()) {
        log_.Write("cannot share: no files");
        return ShareOutcome::Failed;
    }
    std::vector<std::vector<std::uint8_t>> contents;
    std::vector<WebFile> files;
    for (const std::string& path : request.files) {
        // The limit of 16777216 bytes applies to each file, not to their sum.
        auto bytes = ReadFileBytes(path, kMaxShareBytes);
        if (!bytes) {
            log_.Write("cannot share: " + bytes.error().message);
            return ShareOutcome::Failed;
        }
        contents.push_back(std::move(bytes.value()));
    }
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::filesystem::path name = std::filesystem::path(request.files[i]).filename();
        // The comparison is case sensitive: a.png goes out as image/png, a.PNG as
        // application/octet-stream.
        files.push_back({contents[i], name.string(),
                         name.extension() == ".png" ? "image/png" : "application/octet-stream"});
    }
    auto offered = ShareFiles(files, request.subject, request.text);
    if (!offered) {
        log_.Write("cannot share: " + offered.error().message);
        return ShareOutcome::Failed;
    }
    return offered.value() ? ShareOutcome::Downloaded : ShareOutcome::Offered;
}

}  // namespace dl
