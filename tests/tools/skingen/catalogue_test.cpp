// Checks the skin catalogue the build generates into the assets folder: the
// files the app ships must decode, be distinct, use both texture layouts,
// both skin layers and both arm models, and keep texels off the unfolded
// boxes empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Files.h"
#include "platform/Png.h"
#include "skin/SkinLayout.h"

namespace {

namespace fs = std::filesystem;
using dl::Color32;
using dl::PixelTexture;

constexpr int kSkinCount = 980;

// A box of the character model: its unfolded faces start at texel (u, v),
// counted from the top-left as skin artists do.
struct Box {
    const char* name;
    int u, v, w, h, d;
};

constexpr Box kHead{"head", 0, 0, 8, 8, 8};
constexpr Box kModernBase[] = {kHead,
                               {"body", 16, 16, 8, 12, 4},
                               {"right leg", 0, 16, 4, 12, 4},
                               {"right arm", 40, 16, 4, 12, 4},
                               {"left leg", 16, 48, 4, 12, 4},
                               {"left arm", 32, 48, 4, 12, 4}};
constexpr Box kModernOuter[] = {{"hat", 32, 0, 8, 8, 8},
                                {"jacket", 16, 32, 8, 12, 4},
                                {"right trouser", 0, 32, 4, 12, 4},
                                {"right sleeve", 40, 32, 4, 12, 4},
                                {"left trouser", 0, 48, 4, 12, 4},
                                {"left sleeve", 48, 48, 4, 12, 4}};
// A slim skin's boxes: the classic ones with arms 3 texels wide, on the
// same nets.
constexpr std::array<Box, 6> WithSlimArms(const Box (&classic)[6]) {
    std::array<Box, 6> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = classic[i];
        const std::string_view name = classic[i].name;
        if (name.ends_with("arm") || name.ends_with("sleeve")) boxes[i].w = 3;
    }
    return boxes;
}
constexpr std::array<Box, 6> kSlimBase = WithSlimArms(kModernBase);
constexpr std::array<Box, 6> kSlimOuter = WithSlimArms(kModernOuter);
constexpr Box kLegacyBase[] = {
    kHead, {"body", 16, 16, 8, 12, 4}, {"leg", 0, 16, 4, 12, 4}, {"arm", 40, 16, 4, 12, 4}};
constexpr Box kLegacyOuter[] = {{"hat", 32, 0, 8, 8, 8}};

struct Area {
    int u, v, w, h;
};

std::vector<Area> FacesOf(const Box& b) {
    return {{b.u + b.d, b.v, b.w, b.d},
            {b.u + b.d + b.w, b.v, b.w, b.d},
            {b.u, b.v + b.d, b.d, b.h},
            {b.u + b.d, b.v + b.d, b.w, b.h},
            {b.u + b.d + b.w, b.v + b.d, b.d, b.h},
            {b.u + 2 * b.d + b.w, b.v + b.d, b.w, b.h}};
}

// Texel (u, v) in top-down coordinates; the texture's row 0 is the bottom.
Color32 At(const PixelTexture& t, int u, int v) { return t.GetPixel(u, t.height() - 1 - v); }

bool IsLegacy(const PixelTexture& t) { return t.height() == 32; }
bool IsSlim(const PixelTexture& t) { return dl::skin::ArmModelOf(t) == dl::skin::ArmModel::Slim; }

// The boxes of a skin's layout and of the arms the figures give it, read
// from its pixels: a skin painted for the other arms leaves holes in the
// base layer of these boxes, or paint off them.
std::vector<Box> BaseBoxes(const PixelTexture& t) {
    if (IsLegacy(t)) return {std::begin(kLegacyBase), std::end(kLegacyBase)};
    if (IsSlim(t)) return {std::begin(kSlimBase), std::end(kSlimBase)};
    return {std::begin(kModernBase), std::end(kModernBase)};
}
std::vector<Box> OuterBoxes(const PixelTexture& t) {
    if (IsLegacy(t)) return {std::begin(kLegacyOuter), std::end(kLegacyOuter)};
    if (IsSlim(t)) return {std::begin(kSlimOuter), std::end(kSlimOuter)};
    return {std::begin(kModernOuter), std::end(kModernOuter)};
}

template <class F>
void ForEachTexel(const Box& box, F&& f) {
    for (const Area& a : FacesOf(box))
        for (int v = a.v; v < a.v + a.h; ++v)
            for (int u = a.u; u < a.u + a.w; ++u) f(u, v);
}

struct Catalogue {
    std::vector<PixelTexture> skins;
    std::vector<std::string> errors;
};

// Decoding 980 files is the slow part, so every test shares one load.
const Catalogue& LoadCatalogue() {
    static const Catalogue catalogue = [] {
        Catalogue c;
        const fs::path dir = fs::path(DL_TEST_ASSETS) / "Skins";
        for (int i = 0; i < kSkinCount; ++i) {
            const fs::path file = dir / (std::to_string(i) + ".png");
            auto bytes = dl::ReadFileBytes(file);
            if (!bytes) {
                c.errors.push_back(bytes.error().message);
                continue;
            }
            auto texture = dl::DecodePng(bytes.value());
            if (!texture) {
                c.errors.push_back(file.string() + ": " + texture.error().message);
                continue;
            }
            c.skins.push_back(std::move(texture.value()));
        }
        return c;
    }();
    return catalogue;
}

// Names the first few offenders instead of one failure per skin.
std::string Sample(const std::vector<int>& indices) {
    std::string out;
    for (std::size_t i = 0; i < indices.size() && i < 8; ++i)
        out += (i ? ", " : "") + std::to_string(indices[i]);
    if (indices.size() > 8) out += ", ...";
    return out;
}

class GeneratedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        const Catalogue& c = LoadCatalogue();
        ASSERT_TRUE(c.errors.empty())
            << c.errors.size() << " skins failed to load, first: " << c.errors.front();
        ASSERT_EQ(c.skins.size(), static_cast<std::size_t>(kSkinCount));
    }
    const std::vector<PixelTexture>& skins() const { return LoadCatalogue().skins; }
};

TEST_F(GeneratedCatalogue, SkinsAreModernOrLegacySize) {
    int legacy = 0;
    std::vector<int> odd;
    for (int i = 0; i < kSkinCount; ++i) {
        const PixelTexture& t = skins()[i];
        if (t.width() != 64 || (t.height() != 64 && t.height() != 32)) odd.push_back(i);
        if (IsLegacy(t)) ++legacy;
    }
    EXPECT_TRUE(odd.empty()) << "neither 64x64 nor 64x32: " << Sample(odd);
    EXPECT_GE(legacy, 60);
    EXPECT_LT(legacy, kSkinCount / 2) << "most of the catalogue should use the modern layout";
}

TEST_F(GeneratedCatalogue, EverySkinIsDifferent) {
    std::vector<int> order(kSkinCount);
    for (int i = 0; i < kSkinCount; ++i) order[i] = i;
    auto key = [&](int i) -> const std::vector<Color32>& { return skins()[i].pixels(); };
    auto less = [&](int a, int b) {
        const auto& pa = key(a);
        const auto& pb = key(b);
        if (pa.size() != pb.size()) return pa.size() < pb.size();
        return std::lexicographical_compare(
            pa.begin(), pa.end(), pb.begin(), pb.end(), [](const Color32& x, const Color32& y) {
                return std::tie(x.r, x.g, x.b, x.a) < std::tie(y.r, y.g, y.b, y.a);
            });
    };
    std::sort(order.begin(), order.end(), less);
    for (int k = 1; k < kSkinCount; ++k)
        EXPECT_NE(key(order[k - 1]), key(order[k]))
            << "skins " << order[k - 1] << " and " << order[k] << " have the same pixels";
}

TEST_F(GeneratedCatalogue, FaceIsOpaque) {
    std::vector<int> seeThrough;
    for (int i = 0; i < kSkinCount; ++i) {
        bool opaque = true;
        for (int v = 8; v < 16; ++v)
            for (int u = 8; u < 16; ++u) opaque = opaque && At(skins()[i], u, v).a == 255;
        if (!opaque) seeThrough.push_back(i);
    }
    EXPECT_TRUE(seeThrough.empty()) << "head front not opaque in skins " << Sample(seeThrough);
}

// The game draws the base layer without blending, so a hole there shows as
// a black or see-through patch on the figure.
TEST_F(GeneratedCatalogue, BaseLayerIsOpaque) {
    std::vector<int> holes;
    for (int i = 0; i < kSkinCount; ++i) {
        const PixelTexture& t = skins()[i];
        bool opaque = true;
        for (const Box& box : BaseBoxes(t))
            ForEachTexel(box, [&](int u, int v) { opaque = opaque && At(t, u, v).a == 255; });
        if (!opaque) holes.push_back(i);
    }
    EXPECT_TRUE(holes.empty()) << "transparent base-layer texels in skins " << Sample(holes);
}

TEST_F(GeneratedCatalogue, TexelsOffTheBoxesAreEmpty) {
    std::vector<int> stray;
    for (int i = 0; i < kSkinCount; ++i) {
        const PixelTexture& t = skins()[i];
        std::vector<bool> onBox(static_cast<std::size_t>(64 * t.height()), false);
        for (const auto& boxes : {BaseBoxes(t), OuterBoxes(t)})
            for (const Box& box : boxes)
                ForEachTexel(box, [&](int u, int v) {
                    onBox[static_cast<std::size_t>(v * 64 + u)] = true;
                });
        bool clean = true;
        for (int v = 0; v < t.height(); ++v)
            for (int u = 0; u < 64; ++u)
                if (!onBox[static_cast<std::size_t>(v * 64 + u)])
                    clean = clean && At(t, u, v) == Color32{};
        if (!clean) stray.push_back(i);
    }
    EXPECT_TRUE(stray.empty()) << "paint outside the unfolded boxes in skins " << Sample(stray);
}

// About a third of the catalogue is slim, as in the wild, and mixed with
// the classic skins all through it rather than bunched at one end.
TEST_F(GeneratedCatalogue, AboutAThirdIsSlim) {
    int slim = 0;
    std::vector<int> hundreds(kSkinCount / 100 + 1, 0);  // slim skins among indices 100k..
    for (int i = 0; i < kSkinCount; ++i) {
        if (!IsSlim(skins()[i])) continue;
        ++slim;
        ++hundreds[static_cast<std::size_t>(i / 100)];
    }
    EXPECT_GE(slim, kSkinCount * 28 / 100);
    EXPECT_LE(slim, kSkinCount * 40 / 100);
    for (std::size_t k = 0; k + 1 < hundreds.size(); ++k) {
        EXPECT_GE(hundreds[k], 15) << "skins " << k * 100 << " to " << k * 100 + 99;
        EXPECT_LE(hundreds[k], 55) << "skins " << k * 100 << " to " << k * 100 + 99;
    }
}

// Second-layer usage across the modern skins: most wear something there,
// some of it translucent, and a few wear nothing so the app shows both cases.
TEST_F(GeneratedCatalogue, SecondLayerUse) {
    int modern = 0, layered = 0, translucent = 0;
    for (const PixelTexture& t : skins()) {
        if (IsLegacy(t)) continue;
        ++modern;
        bool any = false, partial = false;
        for (const Box& box : kModernOuter)
            ForEachTexel(box, [&](int u, int v) {
                const int a = At(t, u, v).a;
                any = any || a > 0;
                partial = partial || (a > 0 && a < 255);
            });
        layered += any;
        translucent += partial;
    }
    EXPECT_GE(layered, 400) << "of " << modern << " modern skins";
    EXPECT_LT(layered, modern) << "some modern skins should have no second layer";
    EXPECT_GE(translucent, 20) << "translucent second-layer texels (visors, glows) are rare";
}

TEST(GeneratedCatalogueTemplate, EmptySkinIsBlank64x64) {
    const fs::path file = fs::path(DL_TEST_ASSETS) / "Templates" / "EmptySkin.png";
    auto bytes = dl::ReadFileBytes(file);
    ASSERT_TRUE(bytes) << bytes.error().message;
    auto texture = dl::DecodePng(bytes.value());
    ASSERT_TRUE(texture) << texture.error().message;
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 64);
    const auto& pixels = texture->pixels();
    EXPECT_TRUE(
        std::all_of(pixels.begin(), pixels.end(), [](const Color32& c) { return c == Color32{}; }));
}

}  // namespace
