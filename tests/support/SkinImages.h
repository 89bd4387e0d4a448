#pragma once
// Synthetic skins and the expected results of the skin operations, worked
// out pixel by pixel from the Minecraft layout as written down here, apart
// from the code under test.
//
// Coordinates are PixelTexture ones: x from the left, y from the bottom row,
// a block (x, y, width, height) with (x, y) its bottom-left pixel.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/PixelTexture.h"

namespace dl::testkit {

// A colour that tells where it came from: r = x, g = y, b = tag.
Color32 Tagged(int x, int y, std::uint8_t tag, std::uint8_t alpha = 255);

// A width x height texture whose pixel (x, y) is Tagged(x, y, tag, alpha).
// Any misplaced, mirrored or foreign pixel shows in a comparison.
PixelTexture TaggedTexture(int width, int height, std::uint8_t tag, std::uint8_t alpha = 255);
std::shared_ptr<PixelTexture> SharedTagged(int width, int height, std::uint8_t tag,
                                           std::uint8_t alpha = 255);

// One region of the 64x64 layout: the first layer and the layer drawn over it.
struct LayerRegion {
    const char* name;
    PixelRect first;
    PixelRect second;
};
extern const std::array<LayerRegion, 6> kLayerRegions;

// The legacy layout's hat, its only second-layer region.
inline constexpr PixelRect kLegacyHat{32, 16, 32, 16};

void FillBlock(PixelTexture& texture, PixelRect block, Color32 color);
// Sets every pixel of the six second-layer regions to (0, 0, 0, 0).
void ClearSecondLayer(PixelTexture& skin);
// Makes a 64x64 skin a slim one: clears the first-layer texels that only a
// 4-pixel arm uses, the last two columns of each arm's sides, (54, 32, 2, 12)
// and (46, 0, 2, 12), and of its top and bottom, (50, 44, 2, 4) and
// (42, 12, 2, 4).
void MakeSlim(PixelTexture& skin);
bool Inside(PixelRect inner, PixelRect outer);

// The 64x64 skin a legacy 64x32 skin becomes: `emptyTemplate` (or all
// (0, 0, 0, 0) when null), the legacy skin as rows 32..63, its leg at
// (16, 0) and its arm at (32, 0), unmirrored.
PixelTexture ExpectedConversion(const PixelTexture& legacy, const PixelTexture* emptyTemplate);
// The catalogue display texture of a 64x64 skin: each first-layer pixel
// replaced by its second-layer pixel whenever that one's alpha is not 0.
PixelTexture ExpectedFlatten(const PixelTexture& skin);
// Block `block` of `source` as a texture of its own.
PixelTexture ExpectedBlock(const PixelTexture& source, PixelRect block);
// The 8x8 front of the head as the favourites panel cuts it.
PixelRect ExpectedHeadPicture(int textureHeight);

std::string Describe(Color32 c);
std::string Describe(PixelRect r);

// Same size and every pixel equal; otherwise says where they first differ.
::testing::AssertionResult SameImage(const PixelTexture& actual, const PixelTexture& expected);
// `actual` is exactly block `block` of `source`: same size, pixel for pixel,
// bottom row first.
::testing::AssertionResult ShowsBlock(const PixelTexture& actual, const PixelTexture& source,
                                      PixelRect block);
// Every pixel is (0, 0, 0, 0).
::testing::AssertionResult AllClear(const PixelTexture& actual);

}  // namespace dl::testkit
