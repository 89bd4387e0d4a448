#pragma once
// A skin being painted. Painting addresses a box face of a part, so nothing
// can land on texels outside the unfolded boxes; parts the format lacks
// (left limbs and most of the second layer in legacy skins, or the whole
// second layer when a character wears none) silently take no paint, which
// lets one recipe serve every format. The boxes are those of the skin's arm
// model: a slim skin's arms are 3 texels wide, and the texels only a 4-texel
// arm uses stay clear.

#include <cstdint>
#include <vector>

#include "Color.h"
#include "Layout.h"
#include "platform/PixelTexture.h"

namespace skingen {

// How a paint's brightness varies from texel to texel, so surfaces read as
// cloth, hair or metal instead of flat colour.
enum class Grain {
    Fine,      // independent per texel: cloth, skin
    Streaks,   // mostly constant down a column: hair, wood, fur
    Blotches,  // 2x2 patches: worn leather, rot, stone
    Mail,      // alternating rings: chain mail, knit
};

struct Paint {
    Rgb color;
    int grain = 40;  // brightness swing at full noise, per mille
    Grain kind = Grain::Fine;
    // Only the second layer is blended in game; on the base layer paint is
    // always opaque, and on the second layer alpha 0 clears the texel.
    int alpha = 255;
};

// Size of a part's box; the same for both layers.
struct Size {
    int w, h, d;
};

class Canvas {
public:
    Canvas(Format format, ArmModel arms, bool outerLayer, std::uint64_t noiseSeed);

    bool Has(Part part, Layer layer) const;
    Size PartSize(Part part) const;

    // Face-local coordinates: x to the right, y down from the face's top-left
    // texel. Coordinates off the face are ignored.
    void Put(Part part, Layer layer, Face face, int x, int y, const Paint& paint);
    void Rect(Part part, Layer layer, Face face, int x, int y, int w, int h, const Paint& paint);
    // Multiplies what is already there by permille / 1000: below 1000 for
    // creases and shadows, above for highlights.
    void Shade(Part part, Layer layer, Face face, int x, int y, int permille);
    // Clears a second-layer texel. The base layer is never transparent.
    void Erase(Part part, Face face, int x, int y);

    // The four sides unrolled into one strip of 2 * (w + d) columns, in the
    // order right, front, left, back; x wraps around, y is the row from the
    // top of the part.
    void Around(Part part, Layer layer, int x, int y, const Paint& paint);
    void ShadeAround(Part part, Layer layer, int x, int y, int permille);
    void EraseAround(Part part, int x, int y);
    // Column, counted around a part, of the `fromFront`th texel back from
    // the front edge on the given side (Face::Right or Face::Left).
    int SideColumn(Part part, Face side, int fromFront) const;
    // Rows [fromRow, toRow) all the way round, plus the top face when the
    // band starts at the top and the bottom face when it reaches the bottom.
    void Band(Part part, Layer layer, int fromRow, int toRow, const Paint& paint);
    void Fill(Part part, Layer layer, const Paint& paint);

    // The finished texture: the paint with face-by-face light and shadow
    // applied, rows flipped to the engine's bottom-up order.
    dl::PixelTexture Finish() const;

private:
    // Texture texel of a face-local coordinate, or false when off the face.
    bool Locate(Part part, Layer layer, Face face, int x, int y, int& u, int& v) const;
    bool LocateAround(Part part, Layer layer, int x, int y, int& u, int& v) const;
    void PaintTexel(int u, int v, const Paint& paint, Layer layer);
    dl::Color32& At(int u, int v) { return texels_[static_cast<std::size_t>(v) * kWidth + u]; }

    static constexpr int kWidth = 64;
    Format format_;
    ArmModel arms_;
    bool outer_;
    std::uint64_t seed_;
    std::vector<dl::Color32> texels_;  // top row first, as painted
};

}  // namespace skingen
