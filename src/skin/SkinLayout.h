#pragma once
// The Minecraft skin texture layout in PixelTexture coordinates (x from the
// left, y from the bottom row; a block is (x, y, width, height) with (x, y)
// its bottom-left pixel). A PNG stores its top row first, so PNG row r of a
// 64-row image is row 63 - r here.
//
// Current skins are 64x64. Legacy skins are 64x32: the upper half of the
// current layout on its own (head, hat, one leg, body, one arm), with no
// second layer but the hat and no separate left limbs.

#include <array>
#include <memory>

#include "platform/PixelTexture.h"

namespace dl::skin {

inline constexpr int SKIN_SIZE = 64;
inline constexpr int LEGACY_HEIGHT = 32;

struct LayerRegion {
    const char* name;
    PixelRect first;   // first layer
    PixelRect second;  // the layer drawn over it
};

// The six regions of the 64x64 layout.
inline constexpr std::array<LayerRegion, 6> REGIONS{{
    {"head", {0, 48, 32, 16}, {32, 48, 32, 16}},
    {"body", {16, 32, 24, 16}, {16, 16, 24, 16}},
    {"right leg", {0, 32, 16, 16}, {0, 16, 16, 16}},
    {"right arm", {40, 32, 16, 16}, {40, 16, 16, 16}},
    {"left leg", {16, 0, 16, 16}, {0, 0, 16, 16}},
    {"left arm", {32, 0, 16, 16}, {48, 0, 16, 16}},
}};

// The hat, the only second-layer region a legacy skin has.
inline constexpr PixelRect LEGACY_HAT{32, 16, 32, 16};

enum class Layout { Current, Legacy, Other };
Layout LayoutOf(const PixelTexture& skin);
const char* LayoutName(Layout layout);  // "current", "legacy", "other"

// Whether any second-layer pixel of a current or legacy skin has alpha > 0.
bool UsesSecondLayer(const PixelTexture& skin);

// The 8x8 front of the head, chosen by the texture's height alone:
// (8, 48, 8, 8) for 64 rows, (8, 16, 8, 8) for any other height.
PixelRect HeadPictureRect(int textureHeight);

// A new 64x64 skin made from a legacy one, point filtered, not applied:
// `emptyTemplate` (a 64x64 image; all (0,0,0,0) when null or of another size)
// overlaid by the legacy skin as the upper half, its leg copied to the left
// leg region (16, 0) and its arm to the left arm region (32, 0), pixel for
// pixel and unmirrored. Blocks that the source does not hold are left as
// the template has them.
std::shared_ptr<PixelTexture> ConvertLegacySkin(const PixelTexture& legacy,
                                                const PixelTexture* emptyTemplate);

}  // namespace dl::skin
