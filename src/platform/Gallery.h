#pragma once
// The picture gallery: stores PNG images, and files that go with them, in
// named albums. Main thread only; the result callback runs on the main
// thread, possibly before the save call returns.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace dl {

// No error text (or an empty one) means the image was stored.
using GalleryCallback = std::function<void(const std::optional<std::string>& error)>;

class Gallery {
public:
    virtual ~Gallery() = default;
    // Stores `png` as `fileName` (a plain file name) in album `album`. The
    // returned flag says only whether the request was taken; the outcome
    // reaches `done`.
    virtual bool SaveImage(std::span<const std::uint8_t> png, const std::string& album,
                           const std::string& fileName, GalleryCallback done) = 0;
    // Stores `bytes`, a file that is not an image (a skin pack), as
    // `fileName` in album `album`, as SaveImage does.
    virtual bool SaveFile(std::span<const std::uint8_t> bytes, const std::string& album,
                          const std::string& fileName, GalleryCallback done) = 0;
};

// No gallery: every save reports an error at once.
class NoGallery : public Gallery {
public:
    bool SaveImage(std::span<const std::uint8_t>, const std::string&, const std::string&,
                   GalleryCallback done) override {
        if (done) done(std::string("no gallery on this machine"));
        return false;
    }
    bool SaveFile(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName,
                  GalleryCallback done) override {
        return SaveImage(bytes, album, fileName, std::move(done));
    }
};

}  // namespace dl
