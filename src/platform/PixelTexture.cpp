/*
 * Stores the image as one flat list, row after row from the bottom, and moves blocks in and out a
 * row at a time. The block operations check their bounds and sizes before writing, so a failure
 * leaves the pixels as they were. The writers here do not change version(), so a caller follows
 * its edits with Apply() to have them uploaded.
 */
#include "platform/PixelTexture.h"

#include <algorithm>
#include <bit>
#include <string>

namespace dl {

PixelTexture::PixelTexture(int width, int height, bool mipmaps) : mipmaps_(mipmaps) {
    // Returning early keeps both sides 0 and the list empty, so the list's length still equals
    // width times height.
    if (width < 0 || height < 0 || width > MAX_SIZE || height > MAX_SIZE) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{});
}

int PixelTexture::mipmapCount() const {
    if (!mipmaps_) return 1;
    // The chain halves the longer side down to 1, and bit_width counts those levels: 8 gives 4 (8,
    // 4, 2, 1), 100 gives 7. An empty texture counts as side 1 and gives 1.
    unsigned side = static_cast<unsigned>(std::max({width_, height_, 1}));
    return static_cast<int>(std::bit_width(side));
}

bool PixelTexture::Contains(PixelRect b) const {
    // Subtracting the block's side, already known not to be negative, avoids the overflow that x +
    // width could cause. In a texture 16 wide, a block 4 wide fits at x = 12 but not at 13. An
    // empty block may sit right on the far edge.
    return b.x >= 0 && b.y >= 0 && b.width >= 0 && b.height >= 0 && b.x <= width_ - b.width &&
           b.y <= height_ - b.height;
}

// Callers pass the sides of the texture that failed the check, which in CopyBlock may be the
// source.
static Error OutOfBounds(PixelRect b, int w, int h) {
    return Error{"block (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " +
                 std::to_string(b.width) + ", " + std::to_string(b.height) +
                 ") is outside a " + std::to_string(w) + "x" + std::to_string(h) + " texture"};
}

// The index of the pixel at (x, y), which is inside a texture `width` wide.
static std::size_t PixelIndex(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

Color32 PixelTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[PixelIndex(x, y, width_)];
}

void PixelTexture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[PixelIndex(x, y, width_)] = c;
}

Result<std::vector<Color32>> PixelTexture::GetPixels(PixelRect b) const {
    if (!Contains(b)) return OutOfBounds(b, width_, height_);
    // Sized up front and filled with std::copy, which becomes a memmove per
    // row; insert() would copy pixel by pixel.
    std::vector<Color32> out(static_cast<std::size_t>(b.width) *
                             static_cast<std::size_t>(b.height));
    for (int row = 0; row < b.height; ++row) {
        // In a texture 16 wide, block (3, 2, 4, 2) has its rows starting at 35 and 51. Widening to
        // ptrdiff_t comes before the multiplication, so the product is not computed in int.
        auto first = pixels_.begin() + static_cast<std::ptrdiff_t>(b.y + row) * width_ + b.x;
        std::copy(first, first + b.width, out.begin() + static_cast<std::ptrdiff_t>(row) * b.width);
    }
    return out;
}

Status PixelTexture::SetPixels(PixelRect b, std::span<const Color32> colors) {
    if (!Contains(b)) return OutOfBounds(b, width_, height_);
    std::size_t need = static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height);
    // Surplus colours are ignored here, while the whole-image overload insists on an exact count.
    if (colors.size() < need) {
        return Error{"a block of " + std::to_string(need) + " pixels was given " +
                     std::to_string(colors.size()) + " colours"};
    }
    for (int row = 0; row < b.height; ++row) {
        // The source is packed at the block's width, the texture at its own, so the two advance by
        // different steps per row.
        auto src = colors.begin() + static_cast<std::ptrdiff_t>(row) * b.width;
        std::copy(src, src + b.width,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(b.y + row) * width_ + b.x);
    }
    return {};
}

Status PixelTexture::SetPixels(std::span<const Color32> colors) {
    if (colors.size() != pixels_.size()) {
        return Error{"a " + std::to_string(width_) + "x" + std::to_string(height_) +
                     " texture was given " + std::to_string(colors.size()) + " colours"};
    }
    std::copy(colors.begin(), colors.end(), pixels_.begin());
    return {};
}

Status PixelTexture::CopyBlock(const PixelTexture& src, PixelRect from, int toX, int toY) {
    if (!src.Contains(from)) return OutOfBounds(from, src.width_, src.height_);
    const PixelRect to{toX, toY, from.width, from.height};
    // Both blocks are checked before the first row is copied, so a bad target cannot leave a
    // partial copy.
    if (!Contains(to)) return OutOfBounds(to, width_, height_);
    for (int row = 0; row < from.height; ++row) {
        // Each side uses its own texture's width as the row step, so textures of different sizes
        // can be mixed.
        auto first = src.pixels_.begin() + static_cast<std::ptrdiff_t>(from.y + row) * src.width_ + from.x;
        std::copy(first, first + from.width,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(toY + row) * width_ + toX);
    }
    return {};
}

}  // namespace dl
