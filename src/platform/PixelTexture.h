#pragma once
// PixelTexture: a width x height grid of RGBA colours, 8 bits per channel,
// row 0 at the bottom. A block (x, y, w, h) has (x, y) as its bottom-left
// pixel and is read and written as a flat list: rows from the bottom of the
// block upward, each row left to right.
//
// The texture is plain CPU data. Apply() marks it changed; a renderer that
// draws it uploads the pixels (and rebuilds the mipmap chain) when it sees a
// newer version(). Main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Result.h"

namespace dl {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// The platform's rectangle of four floats, (x, y) the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Integer block of pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class FilterMode { Point, Bilinear };

class PixelTexture {
public:
    // Largest side a texture may have; larger requests yield an empty texture.
    static constexpr int MAX_SIZE = 8192;

    PixelTexture() = default;
    // All pixels start as (0, 0, 0, 0). Negative or oversized sides give a
    // 0x0 texture.
    PixelTexture(int width, int height, bool mipmaps = false);

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipmaps() const { return mipmaps_; }
    // Levels of the mipmap chain a renderer builds: 1 without mipmaps, else
    // down to 1x1.
    int mipmapCount() const;

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode) { filter_ = mode; }

    // Whole image as a flat list, bottom row first.
    const std::vector<Color32>& pixels() const { return pixels_; }
    Color32 GetPixel(int x, int y) const;  // (0,0,0,0) outside the texture

    // Fails (and changes nothing) when the block does not lie inside the
    // texture or has a negative side.
    Result<std::vector<Color32>> GetPixels(PixelRect block) const;
    // Writes block.width * block.height colours from the front of `colors`.
    // Fails (and changes nothing) when the block does not lie inside the
    // texture or `colors` is shorter than the block.
    Status SetPixels(PixelRect block, std::span<const Color32> colors);
    // Writes the whole image; `colors` must hold width * height colours.
    Status SetPixels(std::span<const Color32> colors);
    void SetPixel(int x, int y, Color32 c);  // ignored outside the texture
    // Copies block `from` of `src` to (toX, toY) of this texture without a
    // temporary list; the same result as GetPixels then SetPixels. Fails (and
    // changes nothing) when either block does not fit.
    Status CopyBlock(const PixelTexture& src, PixelRect from, int toX, int toY);

    // Marks the pixels as changed so the next draw uploads them.
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    bool Contains(PixelRect block) const;

    int width_ = 0;
    int height_ = 0;
    bool mipmaps_ = false;
    FilterMode filter_ = FilterMode::Bilinear;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace dl
