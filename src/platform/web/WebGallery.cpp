/*
 * Both save calls differ only in MIME type and log wording and share Download(), which checks the
 * name, starts the download, then logs a failure and reports through the callback.
 */
#include "platform/web/WebGallery.h"

#include "platform/Log.h"
#include "platform/web/WebDownload.h"

namespace dl {

bool WebGallery::SaveImage(std::span<const std::uint8_t> png, const std::string&, const std::string& fileName,
                           GalleryCallback done) {
    return Download(png, fileName, "image/png", done, "picture");
}

bool WebGallery::SaveFile(std::span<const std::uint8_t> bytes, const std::string&, const std::string& fileName,
                          GalleryCallback done) {
    return Download(bytes, fileName, "application/octet-stream", done, "file");
}

bool WebGallery::Download(std::span<const std::uint8_t> bytes, const std::string& fileName, const char* type,
                          const GalleryCallback& done, const char* what) {
    std::optional<std::string> error;
    if (!IsDownloadName(fileName)) {
        error = "file name \"" + fileName + "\" is not a plain name";
    } else {
        // The bytes are borrowed, not copied, so `png` or `bytes` must stay valid until
        // DownloadFiles() returns.
        const WebFile file{bytes, fileName, type};
        if (Status started = DownloadFiles({&file, 1}); !started) error = started.error().message;
    }
    if (error) log_.Write(std::string("cannot save ") + what + ": " + *error);
    // An empty `error` means success; a caller may pass no callback and rely on the return value.
    if (done) done(error);
    return !error;
}

}  // namespace dl
