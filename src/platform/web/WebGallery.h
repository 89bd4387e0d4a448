#pragma once
// WebGallery: "saving" an image or file is the browser's download of its
// bytes under `fileName` (WebDownload.h); the album is not part of the
// download's name, since the browser keeps no albums. The outcome reaches
// the callback before the save call returns: stored once the download is
// handed to the browser (what the user then does with it is not known), an
// error for a name that cannot name a download (empty, "." or "..", a path
// separator) or a page that could not start it, which is also one log line.
// Main thread only.

#include "platform/Gallery.h"

namespace dl {

class Log;

class WebGallery : public Gallery {
public:
    explicit WebGallery(Log& log) : log_(log) {}

    // Each returns whether the download was handed to the browser.
    bool SaveImage(std::span<const std::uint8_t> png, const std::string& album, const std::string& fileName,
                   GalleryCallback done) override;
    bool SaveFile(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName,
                  GalleryCallback done) override;

private:
    bool Download(std::span<const std::uint8_t> bytes, const std::string& fileName, const char* type,
                  const GalleryCallback& done, const char* what);

    Log& log_;
};

}  // namespace dl
