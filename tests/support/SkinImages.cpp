/*
 * Makes skins whose pixels record their own coordinates, and works out by plain loops what
 * converting, flattening or cropping them should give. Colours start in Tagged, and FillBlock then
 * clears chosen areas of a skin in place. ClearSecondLayer and ExpectedFlatten walk the same
 * region table, so they agree on where the second layer lies. SameImage makes the pixel comparison
 * that ShowsBlock reuses on a cropped source, and Describe words the colours and blocks in the
 * failure messages.
 */
#include "SkinImages.h"

#include <sstream>

namespace dl::testkit {

// Coordinates are cut to eight bits, so pixels stay distinct only up to 256 a side: x = 256 would
// give r = 0 again.
Color32 Tagged(int x, int y, std::uint8_t tag, std::uint8_t alpha) {
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tag, alpha};
}

PixelTexture TaggedTexture(int width, int height, std::uint8_t tag, std::uint8_t alpha) {
    PixelTexture t(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) t.SetPixel(x, y, Tagged(x, y, tag, alpha));
    }
    return t;
}

std::shared_ptr<PixelTexture> SharedTagged(int width, int height, std::uint8_t tag,
                                           std::uint8_t alpha) {
    return std::make_shared<PixelTexture>(TaggedTexture(width, height, tag, alpha));
}

// Both rectangles of a region must have the same size, because ExpectedFlatten walks the first
// one's size and applies each offset to both. Rows count from the bottom, so the head at y = 48
// fills the top 16 rows.
const std::array<LayerRegion, 6> kLayerRegions{{
    {"head", {0, 48, 32, 16}, {32, 48, 32, 16}},
    {"body", {16, 32, 24, 16}, {16, 16, 24, 16}},
    {"right leg", {0, 32, 16, 16}, {0, 16, 16, 16}},
    {"right arm", {40, 32, 16, 16}, {40, 16, 16, 16}},
    {"left leg", {16, 0, 16, 16}, {0, 0, 16, 16}},
    {"left arm", {32, 0, 16, 16}, {48, 0, 16, 16}},
}};

// The far edges are exclusive, so a block of zero width or height writes nothing. The block isn't
// clipped to the texture; callers pass one that fits.
void FillBlock(PixelTexture& texture, PixelRect block, Color32 color) {
    for (int y = block.y; y < block.y + block.height; ++y) {
        for (int x = block.x; x < block.x + block.width; ++x) texture.SetPixel(x, y, color);
    }
}

void ClearSecondLayer(PixelTexture& skin) {
    for (const auto& r : kLayerRegions) FillBlock(skin, r.second, Color32{});
}

// The right arm spans x = 40..55, so its last two side columns are 54 and 55. The second layer of
// the arms is left as it was.
void MakeSlim(PixelTexture& skin) {
    for (const PixelRect block : {PixelRect{54, 32, 2, 12}, PixelRect{50, 44, 2, 4},
                                  PixelRect{46, 0, 2, 12}, PixelRect{42, 12, 2, 4}}) {
        FillBlock(skin, block, Color32{});
    }
}

// Edges may touch, so a rectangle is inside itself: (54, 32, 2, 12) fits (40, 32, 16, 16) because
// 54 + 2 = 40 + 16.
bool Inside(PixelRect inner, PixelRect outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

PixelTexture ExpectedConversion(const PixelTexture& legacy, const PixelTexture* emptyTemplate) {
    PixelTexture out(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Color32 c = emptyTemplate ? emptyTemplate->GetPixel(x, y) : Color32{};
            // The upper half is the legacy skin moved up 32 rows: its hat at (32, 16) lands at
            // (32, 48), the head's second layer. Rows 16..31, and the outer columns of rows 0..15,
            // keep the template.
            if (y >= 32) {
                c = legacy.GetPixel(x, y - 32);
            } else if (y < 16 && x >= 16 && x < 32) {
                c = legacy.GetPixel(x - 16, y);  // the leg, as the left leg
            } else if (y < 16 && x >= 32 && x < 48) {
                // The legacy arm starts at x = 40, so output (33, 5) reads legacy (41, 5).
                c = legacy.GetPixel(x - 32 + 40, y);  // the arm, as the left arm
            }
            out.SetPixel(x, y, c);
        }
    }
    return out;
}

PixelTexture ExpectedFlatten(const PixelTexture& skin) {
    PixelTexture out(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) out.SetPixel(x, y, skin.GetPixel(x, y));
    }
    for (const auto& r : kLayerRegions) {
        for (int dy = 0; dy < r.first.height; ++dy) {
            for (int dx = 0; dx < r.first.width; ++dx) {
                // Reads from the untouched skin, not from `out`, so the order of the regions can't
                // affect the result.
                const Color32 over = skin.GetPixel(r.second.x + dx, r.second.y + dy);
                // There is no blending: alpha 1 replaces the pixel as fully as 255 does, alpha
                // included. For the head, (40, 48) goes to (8, 48). The second-layer areas
                // themselves stay in the result.
                if (over.a != 0) out.SetPixel(r.first.x + dx, r.first.y + dy, over);
            }
        }
    }
    return out;
}

PixelTexture ExpectedBlock(const PixelTexture& source, PixelRect block) {
    PixelTexture out(block.width, block.height);
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x) {
            out.SetPixel(x, y, source.GetPixel(block.x + x, block.y + y));
        }
    }
    return out;
}

PixelRect ExpectedHeadPicture(int textureHeight) {
    // The head starts 16 rows below the top in both layouts: 64 - 16 = 48 and 32 - 16 = 16. A
    // height other than 64 is taken as the legacy one.
    return textureHeight == 64 ? PixelRect{8, 48, 8, 8} : PixelRect{8, 16, 8, 8};
}

std::string Describe(Color32 c) {
    std::ostringstream s;
    // The channels are widened to int because a stream would print eight-bit values as characters.
    s << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
    return s.str();
}

std::string Describe(PixelRect r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
    return s.str();
}

::testing::AssertionResult SameImage(const PixelTexture& actual, const PixelTexture& expected) {
    // Sizes are settled first, since the loops below use one pair of coordinates for both
    // textures.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << ", expected "
               << expected.width() << "x" << expected.height();
    }
    int wrong = 0;
    std::string first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const Color32 a = actual.GetPixel(x, y);
            const Color32 e = expected.GetPixel(x, y);
            if (a == e) continue;
            // Only the first difference is worded, counting from the bottom row, but all are
            // counted.
            if (wrong++ == 0) {
                first = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        Describe(a) + ", expected " + Describe(e);
            }
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; first: " << first;
}

::testing::AssertionResult ShowsBlock(const PixelTexture& actual, const PixelTexture& source,
                                      PixelRect block) {
    auto r = SameImage(actual, ExpectedBlock(source, block));
    if (r) return r;
    return ::testing::AssertionFailure() << "not block " << Describe(block) << ": " << r.message();
}

::testing::AssertionResult AllClear(const PixelTexture& actual) {
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // The colour channels count too: a fully transparent (1, 0, 0, 0) is not clear.
            if (actual.GetPixel(x, y) != Color32{}) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << Describe(actual.GetPixel(x, y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace dl::testkit
