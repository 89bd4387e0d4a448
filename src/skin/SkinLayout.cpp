/*
 * Sorts skin textures by size and by which texels are painted, and builds a 64x64 skin from a
 * 64x32 one. LayoutOf comes first in UsesSecondLayer and ArmModelOf, so their fixed blocks are
 * read only from a texture of the size they were laid out for. Those blocks come from the box
 * table, so a change there moves both the tests and the conversion.
 */
#include "skin/SkinLayout.h"

#include <utility>

namespace dl::skin {

Layout LayoutOf(const PixelTexture& skin) {
    if (skin.width() != SKIN_SIZE) return Layout::Other;
    if (skin.height() == SKIN_SIZE) return Layout::Current;
    if (skin.height() == LEGACY_HEIGHT) return Layout::Legacy;
    return Layout::Other;
}

const char* LayoutName(Layout layout) {
    switch (layout) {
        case Layout::Current: return "current";
        case Layout::Legacy: return "legacy";
        case Layout::Other: break;
    }
    return "other";
}

static bool AnyAlpha(const PixelTexture& skin, PixelRect block) {
    for (int y = block.y; y < block.y + block.height; ++y) {
        for (int x = block.x; x < block.x + block.width; ++x) {
            if (skin.GetPixel(x, y).a != 0) return true;
        }
    }
    return false;
}

bool UsesSecondLayer(const PixelTexture& skin) {
    switch (LayoutOf(skin)) {
        case Layout::Current:
            // The classic table serves slim skins too: its nets start at the same texels and are
            // at least as wide.
            for (const SkinBox& box : SKIN_BOXES) {
                if (AnyAlpha(skin, NetRect(box, SkinLayer::Second))) return true;
            }
            return false;
        case Layout::Legacy: return AnyAlpha(skin, LEGACY_HAT);
        case Layout::Other: break;
    }
    return false;
}

namespace {

bool AllOf(const PixelTexture& skin, PixelRect block, Color32 color) {
    for (int y = block.y; y < block.y + block.height; ++y) {
        for (int x = block.x; x < block.x + block.width; ++x) {
            if (skin.GetPixel(x, y) != color) return false;
        }
    }
    return true;
}

// Whether the texels only a 4-pixel arm uses are left unused in `arm`: the
// columns of the classic net beyond where the slim net's sides and its top
// and bottom faces end.
bool ClassicOnlyTexelsUnused(const PixelTexture& skin, Part arm) {
    const SkinBox& classic = BoxOf(arm, ArmModel::Classic);
    const SkinBox& slim = BoxOf(arm, ArmModel::Slim);
    const PixelRect net = NetRect(classic, SkinLayer::First);
    const PixelRect slimNet = NetRect(slim, SkinLayer::First);
    // For the right arm the classic net is 16 wide from x = 40 and the slim one 14, which leaves
    // the block (54, 32, 2, 12).
    const PixelRect sides{slimNet.x + slimNet.width, net.y, net.width - slimNet.width,
                          classic.size.y};
    const PixelRect bottom = FaceRect(classic, SkinLayer::First, Face::Bottom);
    const PixelRect slimBottom = FaceRect(slim, SkinLayer::First, Face::Bottom);
    // The right arm's slim bottom face ends at x = 50 and the classic one at 52, so `ends` is (50,
    // 44, 2, 4).
    const int endsFrom = slimBottom.x + slimBottom.width;
    const PixelRect ends{endsFrom, bottom.y, bottom.x + bottom.width - endsFrom, bottom.height};
    // The last column the slim back uses.
    const PixelRect back = FaceRect(slim, SkinLayer::First, Face::Back);
    const PixelRect slimBack{back.x + back.width - 1, back.y, 1, back.height};
    if (AllOf(skin, sides, {0, 0, 0, 0}) && AllOf(skin, ends, {0, 0, 0, 0})) return true;
    // A flat fill counts as unused only if the slim back's last column, x = 53 on the right arm,
    // is not wholly that colour too. Without this, a classic arm painted all black or all white
    // would pass for slim.
    for (const Color32 fill : {Color32{0, 0, 0, 255}, Color32{255, 255, 255, 255}}) {
        if (AllOf(skin, sides, fill) && AllOf(skin, ends, fill) && !AllOf(skin, slimBack, fill)) return true;
    }
    return false;
}

}  // namespace

ArmModel ArmModelOf(const PixelTexture& skin) {
    if (LayoutOf(skin) != Layout::Current) return ArmModel::Classic;
    // Both arms must pass; paint in the classic-only columns of one is enough to make the skin
    // classic.
    const bool slim = ClassicOnlyTexelsUnused(skin, Part::RightArm) && ClassicOnlyTexelsUnused(skin, Part::LeftArm);
    return slim ? ArmModel::Slim : ArmModel::Classic;
}

const char* ArmModelName(ArmModel model) { return model == ArmModel::Slim ? "slim" : "classic"; }

PixelRect HeadPictureRect(int textureHeight) {
    constexpr PixelRect front = FaceRect(BoxOf(Part::Head), SkinLayer::First, Face::Front);
    return textureHeight == SKIN_SIZE ? front : InLegacy(front);
}

std::shared_ptr<PixelTexture> ConvertLegacySkin(const PixelTexture& legacy,
                                                const PixelTexture* emptyTemplate) {
    auto out = std::make_shared<PixelTexture>(SKIN_SIZE, SKIN_SIZE);
    out->SetFilterMode(FilterMode::Point);
    // The template goes in first because the copies below are meant to overwrite it.
    if (emptyTemplate) (void)out->CopyBlock(*emptyTemplate, {0, 0, SKIN_SIZE, SKIN_SIZE}, 0, 0);
    // Copies that do not fit the source are skipped: the result keeps the
    // template there.
    (void)out->CopyBlock(legacy, {0, 0, SKIN_SIZE, LEGACY_HEIGHT}, 0, LEGACY_HEIGHT);
    // The one leg and the one arm are also the left ones.
    for (auto [one, left] :
         {std::pair{Part::RightLeg, Part::LeftLeg}, {Part::RightArm, Part::LeftArm}}) {
        // The leg's net (0, 32, 16, 16) lies at (0, 0) in the legacy skin and lands at (16, 0);
        // the arm's (40, 32, 16, 16) is read at (40, 0) and lands at (32, 0).
        const PixelRect to = NetRect(BoxOf(left), SkinLayer::First);
        (void)out->CopyBlock(legacy, InLegacy(NetRect(BoxOf(one), SkinLayer::First)), to.x, to.y);
    }
    return out;
}

}  // namespace dl::skin
