#pragma once
// The Minecraft skin texture layout in PixelTexture coordinates (x from the
// left, y from the bottom row; a block is (x, y, width, height) with (x, y)
// its bottom-left pixel). A PNG stores its top row first, so PNG row r of a
// 64-row image is row 63 - r here.
//
// Current skins are 64x64. Legacy skins are 64x32: the upper half of the
// current layout on its own (head, hat, one leg, body, one arm), with no
// second layer but the hat and no separate left limbs.

#include <memory>

#include "platform/PixelTexture.h"
#include "skin/SkinBoxes.h"

namespace dl::skin {

inline constexpr int SKIN_SIZE = 64;
inline constexpr int LEGACY_HEIGHT = 32;

// The regions of the 64x64 layout are the boxes' nets, one per part and
// layer (NetRect in SkinBoxes.h): the head's first layer is (0, 48, 32, 16),
// its second (32, 48, 32, 16).

// Block `current` of the upper half of the 64x64 layout where a legacy skin
// holds it.
constexpr PixelRect InLegacy(PixelRect current) {
    return {current.x, current.y - (SKIN_SIZE - LEGACY_HEIGHT), current.width, current.height};
}

// The hat, the only second-layer region a legacy skin has: (32, 16, 32, 16).
inline constexpr PixelRect LEGACY_HAT = InLegacy(NetRect(BoxOf(Part::Head), SkinLayer::Second));

enum class Layout { Current, Legacy, Other };
Layout LayoutOf(const PixelTexture& skin);
const char* LayoutName(Layout layout);  // "current", "legacy", "other"

// The arm model a skin is painted for (ArmModel, SkinBoxes.h). A slim skin
// leaves the first-layer texels that only a 4-pixel arm uses (the last two
// columns of each arm's sides and of its top rows) fully transparent, or, as
// some editors do, flat opaque black or white where the arm beside them is
// not. Legacy and other skins are classic.
ArmModel ArmModelOf(const PixelTexture& skin);
const char* ArmModelName(ArmModel model);  // "classic", "slim"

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
