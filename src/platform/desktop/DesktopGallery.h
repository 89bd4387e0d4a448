#pragma once
// DesktopGallery: albums are folders under the user's pictures folder; an
// image or file is written whole or not at all, and the outcome reaches the
// callback before the save call returns. A failed save is also one log
// line. Main thread only.

#include <filesystem>
#include <utility>

#include "platform/Gallery.h"

namespace dl {

class Log;

class DesktopGallery : public Gallery {
public:
    DesktopGallery(std::filesystem::path picturesDir, Log& log)
        : picturesDir_(std::move(picturesDir)), log_(log) {}

    // Each returns whether the image or file was stored.
    bool SaveImage(std::span<const std::uint8_t> png, const std::string& album,
                   const std::string& fileName, GalleryCallback done) override;
    bool SaveFile(std::span<const std::uint8_t> bytes, const std::string& album,
                  const std::string& fileName, GalleryCallback done) override;

private:
    bool Store(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName,
               const GalleryCallback& done, const char* what);

    std::filesystem::path picturesDir_;
    Log& log_;
};

// The user's pictures folder as `xdg-user-dir PICTURES` names it; else
// $HOME/Pictures; else "Pictures" relative to the working folder. Says in
// one log line when the tool gave no answer.
std::filesystem::path DefaultPicturesDir(Log& log);

}  // namespace dl
