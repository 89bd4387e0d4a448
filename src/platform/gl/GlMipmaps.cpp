/*
 * Builds a mipmap chain in which each level is made from the one before it, so only level 1 reads
 * the texture itself.
 */
#include "platform/gl/GlMipmaps.h"

#include <algorithm>
#include <cstdint>

namespace dl {
namespace {

GlMipLevel HalveLevel(int width, int height, const std::vector<Color32>& pixels) {
    // Odd sides round down: 5x1 becomes 2x1.
    GlMipLevel to{std::max(1, width / 2), std::max(1, height / 2), {}};
    to.pixels.resize(static_cast<std::size_t>(to.width) * to.height);
    for (int y = 0; y < to.height; ++y) {
        for (int x = 0; x < to.width; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters for a side of 1, where offset 1 would read past the edge.
                    // In a width of 5, column 4 is not sampled.
                    const int sx = std::min(2 * x + dx, width - 1);
                    const int sy = std::min(2 * y + dy, height - 1);
                    const Color32 c = pixels[static_cast<std::size_t>(sy) * width + sx];
                    // One opaque red texel and three clear ones give r = 65025 and a = 255: red
                    // stays 255 while alpha becomes 257 / 4 = 64.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            auto channel = [a](unsigned weighted) {
                return static_cast<std::uint8_t>(a ? (weighted + a / 2) / a : 0);
            };
            to.pixels[static_cast<std::size_t>(y) * to.width + x] = {
                channel(r), channel(g), channel(b), static_cast<std::uint8_t>((a + 2) / 4)};
        }
    }
    return to;
}

}  // namespace

std::vector<GlMipLevel> MipChain(const PixelTexture& texture, int levels) {
    std::vector<GlMipLevel> chain;
    for (int i = 1; i < levels; ++i) {
        chain.push_back(i == 1 ? HalveLevel(texture.width(), texture.height(), texture.pixels())
                               : HalveLevel(chain.back().width, chain.back().height,
                                            chain.back().pixels));
    }
    return chain;
}

}  // namespace dl
