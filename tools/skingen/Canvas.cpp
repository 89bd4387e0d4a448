/*
 * Stores one skin as rows of 64 texels and turns part, layer and face coordinates into positions
 * in it. Face-local calls go through Locate and the unrolled ones through LocateAround; when
 * either finds no box or a row off the part, the call changes nothing. Painting then sets a texel
 * from its colour, grain and position noise, while shading multiplies what is already there, so
 * paint has to come before shade. Finish lights a copy and flips its rows, which leaves the canvas
 * itself unchanged.
 */
#include "Canvas.h"

#include <algorithm>

namespace skingen {

Canvas::Canvas(Format format, ArmModel arms, bool outerLayer, std::uint64_t noiseSeed)
    : format_(format),
      arms_(arms),
      outer_(outerLayer),
      seed_(noiseSeed),
      texels_(static_cast<std::size_t>(kWidth) * TextureHeight(format)) {}

bool Canvas::Has(Part part, Layer layer) const {
    // The flag hides the outer layer even where the format has boxes for it. Painting, erasing and
    // Finish all ask here, so none of them needs to test it again.
    if (layer == Layer::Outer && !outer_) return false;
    return FindBox(format_, arms_, part, layer).has_value();
}

Size Canvas::PartSize(Part part) const {
    // The size comes from the part and arm model alone, not from the format. A part that Has
    // rejects still reports one, so loops over it run as usual and their paint is dropped.
    const glm::ivec3 size = dl::skin::BoxOf(part, arms_).size;
    return {size.x, size.y, size.z};
}

// For the body, 8 wide and 4 deep, the front edge is column 3 on the right side and column 12 on
// the left. A fromFront of d or more runs on into the back.
int Canvas::SideColumn(Part part, Face side, int fromFront) const {
    const Size s = PartSize(part);
    // Around a part the right side comes first and ends at the front edge;
    // the left side starts right after the front.
    return side == Face::Right ? s.d - 1 - fromFront : s.d + s.w + fromFront;
}

bool Canvas::Locate(Part part, Layer layer, Face face, int x, int y, int& u, int& v) const {
    if (!Has(part, layer)) return false;
    const Area a = FaceArea(arms_, part, layer, face);
    // At does no bounds check, so this test is what keeps a stray coordinate out of the
    // neighbouring face.
    if (x < 0 || y < 0 || x >= a.w || y >= a.h) return false;
    u = a.u + x;
    v = a.v + y;
    return true;
}

bool Canvas::LocateAround(Part part, Layer layer, int x, int y, int& u, int& v) const {
    if (!Has(part, layer)) return false;
    const Box b = *FindBox(format_, arms_, part, layer);
    // The body's strip has 24 columns. The double modulo used for u below also brings negative
    // columns into range, so -1 becomes 23.
    const int around = 2 * (b.w + b.d);
    if (y < 0 || y >= b.h) return false;
    // In the unfolded layout the four sides already sit side by side in
    // this order, so the strip is one run of texels.
    u = b.u + ((x % around) + around) % around;
    // The top and bottom faces take up the first b.d rows of the box, and the four sides start
    // below them.
    v = b.v + b.d + y;
    return true;
}

void Canvas::PaintTexel(int u, int v, const Paint& paint, Layer layer) {
    const int alpha = layer == Layer::Base ? 255 : paint.alpha;
    if (alpha == 0) {
        At(u, v) = {};
        return;
    }
    // Noise depends only on the seed and the texel's position. Painting a texel twice with the
    // same paint gives the same result, and no draw is taken from a random stream.
    int noise = 0;
    switch (paint.kind) {
        case Grain::Fine: noise = TexelNoise(seed_, u, v); break;
        case Grain::Streaks:
            // Four rows of a column share three quarters of the noise, and one quarter is the
            // texel's own. The offset of 1000 keeps the shared samples away from the rows that
            // fine noise reads.
            noise = (3 * TexelNoise(seed_, u, 1000 + v / 4) + TexelNoise(seed_, u, v)) / 4;
            break;
        case Grain::Blotches:
            noise = (2 * TexelNoise(seed_, 2000 + u / 2, v / 2) + TexelNoise(seed_, u, v)) / 3;
            break;
        case Grain::Mail: {
            // Rings form a checkerboard: a texel is a ring where u and v are both even or both
            // odd.
            const bool ring = (v % 2 == 0) ? (u % 2 == 0) : (u % 2 == 1);
            noise = (ring ? 90 : -70) + TexelNoise(seed_, u, v) / 4;
            break;
        }
    }
    // Noise of 64 at grain 40 gives 1000 + 64 * 40 / 128 = 1020, two per cent brighter. Grain 0
    // leaves the colour exactly as given.
    const Rgb c = Scale(paint.color, 1000 + noise * paint.grain / 128);
    At(u, v) = {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(alpha)};
}

void Canvas::Put(Part part, Layer layer, Face face, int x, int y, const Paint& paint) {
    int u = 0, v = 0;
    if (Locate(part, layer, face, x, y, u, v)) PaintTexel(u, v, paint, layer);
}

void Canvas::Rect(Part part, Layer layer, Face face, int x, int y, int w, int h,
                  const Paint& paint) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Put(part, layer, face, i, j, paint);
}

// Alpha is left alone, so shading cannot make a cleared texel visible.
static void ScaleTexel(dl::Color32& t, int permille) {
    const Rgb c = Scale({t.r, t.g, t.b}, permille);
    t.r = static_cast<std::uint8_t>(c.r);
    t.g = static_cast<std::uint8_t>(c.g);
    t.b = static_cast<std::uint8_t>(c.b);
}

void Canvas::Shade(Part part, Layer layer, Face face, int x, int y, int permille) {
    int u = 0, v = 0;
    if (Locate(part, layer, face, x, y, u, v)) ScaleTexel(At(u, v), permille);
}

void Canvas::Erase(Part part, Face face, int x, int y) {
    int u = 0, v = 0;
    if (Locate(part, Layer::Outer, face, x, y, u, v)) At(u, v) = {};
}

void Canvas::Around(Part part, Layer layer, int x, int y, const Paint& paint) {
    int u = 0, v = 0;
    if (LocateAround(part, layer, x, y, u, v)) PaintTexel(u, v, paint, layer);
}

void Canvas::ShadeAround(Part part, Layer layer, int x, int y, int permille) {
    int u = 0, v = 0;
    if (LocateAround(part, layer, x, y, u, v)) ScaleTexel(At(u, v), permille);
}

void Canvas::EraseAround(Part part, int x, int y) {
    int u = 0, v = 0;
    if (LocateAround(part, Layer::Outer, x, y, u, v)) At(u, v) = {};
}

void Canvas::Band(Part part, Layer layer, int fromRow, int toRow, const Paint& paint) {
    const Size s = PartSize(part);
    for (int y = fromRow; y < toRow; ++y)
        for (int x = 0; x < 2 * (s.w + s.d); ++x) Around(part, layer, x, y, paint);
    if (fromRow <= 0) Rect(part, layer, Face::Top, 0, 0, s.w, s.d, paint);
    if (toRow >= s.h) Rect(part, layer, Face::Bottom, 0, 0, s.w, s.d, paint);
}

void Canvas::Fill(Part part, Layer layer, const Paint& paint) {
    Band(part, layer, 0, PartSize(part).h, paint);
}

// Light from above and in front, as a hand-shaded skin would have it: tops
// catch the light, sides and backs fall away, the lowest row of every side
// sits in the part's own shadow and face borders are softly outlined.
static int FaceLight(Face face) {
    switch (face) {
        case Face::Top: return 1070;
        case Face::Bottom: return 780;
        case Face::Front: return 1000;
        case Face::Back: return 860;
        default: return 920;
    }
}

dl::PixelTexture Canvas::Finish() const {
    std::vector<dl::Color32> shaded = texels_;
    for (Part part : kAllParts) {
        for (Layer layer : {Layer::Base, Layer::Outer}) {
            if (!Has(part, layer)) continue;
            for (Face face : kAllFaces) {
                const Area a = FaceArea(arms_, part, layer, face);
                const bool side = face != Face::Top && face != Face::Bottom;
                for (int y = 0; y < a.h; ++y) {
                    for (int x = 0; x < a.w; ++x) {
                        dl::Color32& t =
                            shaded[static_cast<std::size_t>(a.v + y) * kWidth + a.u + x];
                        if (t.a == 0) continue;
                        int light = FaceLight(face);
                        // Both edge factors can meet in one texel: a bottom corner of the front
                        // gets 1000 * 900 / 1000 = 900, then 900 * 960 / 1000 = 864.
                        if (side && y == a.h - 1) light = light * 900 / 1000;
                        if (side && (x == 0 || x == a.w - 1)) light = light * 960 / 1000;
                        ScaleTexel(t, light);
                    }
                }
            }
        }
    }
    // Our rows run bottom-up.
    const int height = TextureHeight(format_);
    std::vector<dl::Color32> bottomUp(shaded.size());
    for (int v = 0; v < height; ++v) {
        const auto src = shaded.begin() + static_cast<std::ptrdiff_t>(v) * kWidth;
        std::copy(src, src + kWidth,
                  bottomUp.begin() + static_cast<std::ptrdiff_t>(height - 1 - v) * kWidth);
    }
    dl::PixelTexture texture(kWidth, height);
    (void)texture.SetPixels(bottomUp);  // cannot fail: the sizes match by construction
    return texture;
}

}  // namespace skingen
