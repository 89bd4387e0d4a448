/*
 * Checks that ArmModelOf can tell classic arms from slim ones by the skin's pixels alone. Each
 * case starts from the same tagged texture, lets its paint function change some texels and
 * compares the verdict. Most cases touch only the blocks that a slim arm leaves unused. A separate
 * test covers an image of another size and the printed names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../support/SkinImages.h"
#include "platform/PixelTexture.h"
#include "skin/SkinLayout.h"

namespace dl::skin {
namespace {

using testkit::FillBlock;

// The first-layer texels that a 4-pixel arm uses and a 3-pixel arm does not,
// in PixelTexture coordinates: the last two columns of each arm's sides and
// of its top-and-bottom rows.
constexpr PixelRect kRightSides{54, 32, 2, 12}, kRightEnds{50, 44, 2, 4};
// Together the two blocks of an arm hold 2 * 12 + 2 * 4 = 32 texels, so 64 texels decide for both
// arms.
constexpr PixelRect kLeftSides{46, 0, 2, 12}, kLeftEnds{42, 12, 2, 4};

// The flags allow one arm to be left as it was, for the case where the arms disagree.
void FillClassicOnly(PixelTexture& skin, Color32 c, bool right = true, bool left = true) {
    if (right) {
        FillBlock(skin, kRightSides, c);
        FillBlock(skin, kRightEnds, c);
    }
    if (left) {
        FillBlock(skin, kLeftSides, c);
        FillBlock(skin, kLeftEnds, c);
    }
}

constexpr Color32 kClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// An empty paint function leaves the tagged texture as it is, which counts as painted.
struct ModelCase {
    const char* name;
    int height;
    std::function<void(PixelTexture&)> paint;
    ArmModel expected;
};

class ArmModels : public testing::TestWithParam<ModelCase> {};

TEST_P(ArmModels, AreToldByTheTexelsOnlyAClassicArmUses) {
    const ModelCase& c = GetParam();
    PixelTexture skin = testkit::TaggedTexture(64, c.height, 1);
    c.paint(skin);
    EXPECT_EQ(ArmModelOf(skin), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, ArmModels,
    testing::Values(
        ModelCase{"PaintedEverywhere", 64, [](PixelTexture&) {}, ArmModel::Classic},
        ModelCase{"ClassicOnlyTexelsClear", 64, [](PixelTexture& s) { FillClassicOnly(s, kClear); },
                  ArmModel::Slim},
        ModelCase{"OnlyTheRightArmClear", 64, [](PixelTexture& s) { FillClassicOnly(s, kClear, true, false); },
                  ArmModel::Classic},
        ModelCase{"OneTexelLeftPainted", 64,
                  [](PixelTexture& s) {
                      FillClassicOnly(s, kClear);
                      // This texel is the far corner of kLeftEnds, x 42 to 43 and y 12 to 15. One
                      // painted texel out of 64 is enough for classic.
                      s.SetPixel(43, 15, {9, 9, 9, 255});
                  },
                  ArmModel::Classic},
        ModelCase{"OneTexelBarelyVisible", 64,
                  [](PixelTexture& s) {
                      FillClassicOnly(s, kClear);
                      // An alpha of 1 out of 255 already counts as painted; the texel is a corner
                      // of kRightSides.
                      s.SetPixel(55, 32, {0, 0, 0, 1});
                  },
                  ArmModel::Classic},
        ModelCase{"UnusedTexelsFilledBlack", 64, [](PixelTexture& s) { FillClassicOnly(s, kBlack); },
                  ArmModel::Slim},
        ModelCase{"UnusedTexelsFilledWhite", 64, [](PixelTexture& s) { FillClassicOnly(s, kWhite); },
                  ArmModel::Slim},
        // Black sleeves on a classic arm: the arm's back is black up to the
        // texels beside them.
        ModelCase{"WholeArmsBlack", 64,
                  [](PixelTexture& s) {
                      // The block spans x 40 to 55 and y 32 to 47, so it covers both kRight blocks
                      // and their neighbours. The same black in the unused texels alone gives
                      // slim, so the verdict has to depend on what lies around them.
                      FillBlock(s, {40, 32, 16, 16}, kBlack);
                      FillBlock(s, {32, 0, 16, 16}, kBlack);
                  },
                  ArmModel::Classic},
        ModelCase{"LegacyWithTheSameTexelsClear", 32,
                  [](PixelTexture& s) { FillBlock(s, {50, 12, 6, 16}, kClear); }, ArmModel::Classic}),
    [](const testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

TEST(ArmModels, ImagesOfOtherSizesAreClassic) {
    // Classic is the answer whenever the size is not one of a known skin layout.
    EXPECT_EQ(ArmModelOf(PixelTexture(128, 128)), ArmModel::Classic);
    EXPECT_STREQ(ArmModelName(ArmModel::Slim), "slim");
    EXPECT_STREQ(ArmModelName(ArmModel::Classic), "classic");
}

}  // namespace
}  // namespace dl::skin
