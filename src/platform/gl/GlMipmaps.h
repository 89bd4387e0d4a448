#pragma once
// The mipmap chain of a PixelTexture, built on the CPU: a software GL runs
// glGenerateMipmap as a pass of draws per level, far slower for the many
// small textures that change together.

#include <vector>

#include "platform/PixelTexture.h"

namespace dl {

struct GlMipLevel {
    int width = 0, height = 0;
    std::vector<Color32> pixels;  // bottom row first
};

// Levels 1 to `levels` - 1 of `texture`, sides halved as GL halves
// them: each texel the mean of the 2x2 block it covers (a side of 1 repeats
// its one row or column), its colour weighted by alpha so that clear texels
// do not darken the edges of what is visible. Empty for 1 level.
std::vector<GlMipLevel> MipChain(const PixelTexture& texture, int levels);

}  // namespace dl
