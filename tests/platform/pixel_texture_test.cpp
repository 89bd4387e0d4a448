/*
 * Checks a pixel image's storage order, block reads and writes, bounds, size limits, mipmap count
 * and version counter. Most tests walk a table of cases and put the case in a trace, so a failure
 * names its row. The fixture fills a small image with colours made from each pixel's own
 * coordinates, while tests that need a blank or odd-sized image build their own. Failing calls are
 * compared with a copy of the pixels taken beforehand, which shows that a refused write leaves no
 * partial result.
 */
#include "platform/PixelTexture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace dl {
namespace {

std::string Describe(PixelRect b) {
    return "block (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " +
           std::to_string(b.width) + ", " + std::to_string(b.height) + ")";
}

// A colour that names its own pixel, so any misplaced pixel shows where it
// came from.
Color32 At(int x, int y) {
    // Each coordinate must fit in a byte for the colours to stay distinct, which holds easily for
    // the small image below.
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
}

// 4 wide, 3 high; pixel (x, y) holds At(x, y).
class LabelledTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int y = 0; y < tex_.height(); ++y)
            for (int x = 0; x < tex_.width(); ++x) tex_.SetPixel(x, y, At(x, y));
    }
    // Width and height differ, so code that swaps x and y, or steps rows by the height, gives
    // wrong pixels.
    PixelTexture tex_{4, 3};
};

TEST_F(LabelledTextureTest, WholeImageIsStoredBottomRowFirst) {
    // Pixel (x, y) sits at index y * 4 + x, so (1, 2) is entry 9.
    const std::vector<Color32> expected = {
        At(0, 0), At(1, 0), At(2, 0), At(3, 0),  //
        At(0, 1), At(1, 1), At(2, 1), At(3, 1),  //
        At(0, 2), At(1, 2), At(2, 2), At(3, 2),
    };
    EXPECT_EQ(tex_.pixels(), expected);
}

TEST_F(LabelledTextureTest, BlocksReadBottomRowFirstLeftToRight) {
    struct Case {
        PixelRect block;
        std::vector<std::pair<int, int>> pixels;
    };
    // The last two blocks are empty and succeed with no pixels. The very last starts at (4, 3),
    // just past the top right pixel, which is still allowed for a block of no size.
    const Case cases[] = {
        {{0, 0, 1, 1}, {{0, 0}}},
        {{3, 2, 1, 1}, {{3, 2}}},
        {{1, 0, 2, 2}, {{1, 0}, {2, 0}, {1, 1}, {2, 1}}},
        {{0, 2, 4, 1}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {{2, 0, 1, 3}, {{2, 0}, {2, 1}, {2, 2}}},
        {{1, 1, 3, 2}, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {{0, 0, 4, 3},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0},  //
          {0, 1}, {1, 1}, {2, 1}, {3, 1},  //
          {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {{2, 1, 0, 2}, {}},
        {{4, 3, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.block));
        std::vector<Color32> expected;
        for (auto [x, y] : c.pixels) expected.push_back(At(x, y));
        auto got = tex_.GetPixels(c.block);
        ASSERT_TRUE(got.ok()) << got.error().message;
        EXPECT_EQ(got.value(), expected);
    }
}

TEST(PixelTextureTest, BlocksWriteBottomRowFirstLeftToRight) {
    struct Case {
        PixelRect block;
        std::vector<std::pair<int, int>> pixels;  // where colour i lands
    };
    const Case cases[] = {
        {{1, 1, 2, 2}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {{0, 2, 4, 1}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {{3, 0, 1, 3}, {{3, 0}, {3, 1}, {3, 2}}},
        {{0, 0, 3, 2}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.block));
        PixelTexture tex(4, 3);
        std::vector<Color32> colors;
        // Red counts from 1, so each colour in a block is different and a swapped pair is noticed.
        for (std::size_t i = 0; i < c.pixels.size(); ++i)
            colors.push_back({static_cast<std::uint8_t>(i + 1), 100, 200, 255});
        // Colours beyond the block are not used.
        colors.push_back({99, 99, 99, 99});

        ASSERT_TRUE(tex.SetPixels(c.block, colors).ok());
        // Starts as twelve default colours, like the new texture, so the comparison also proves
        // that pixels outside the block were not touched.
        std::vector<Color32> expected(12);
        for (std::size_t i = 0; i < c.pixels.size(); ++i) {
            auto [x, y] = c.pixels[i];
            // The texture's row length is used, not the block's: (2, 1) goes to 1 * 4 + 2 = 6.
            expected[static_cast<std::size_t>(y) * 4 + x] = colors[i];
        }
        EXPECT_EQ(tex.pixels(), expected);
    }
}

TEST_F(LabelledTextureTest, BlocksOutsideTheTextureFailAndChangeNothing) {
    // Covers negative corners and sizes, blocks that stick out by one, and empty blocks whose
    // corner lies beyond the edge, such as (5, 0, 0, 0). In (1, 0, INT_MAX, 1) the sum of x and
    // width overflows an int, so a bounds check must not simply add them.
    const PixelRect blocks[] = {
        {-1, 0, 1, 1},      {0, -1, 1, 1},      {0, 0, -1, 1},
        {0, 0, 1, -1},      {4, 0, 1, 1},       {0, 3, 1, 1},
        {3, 0, 2, 1},       {0, 2, 1, 2},       {0, 0, 5, 3},
        {0, 0, 4, 4},       {5, 0, 0, 0},       {0, 4, 0, 0},
        {-1, -1, 2, 2},     {2, 1, -1, -1},     {INT_MAX, 0, 1, 1},
        {0, INT_MAX, 1, 1}, {1, 0, INT_MAX, 1}, {0, 1, 1, INT_MAX},
        {INT_MIN, 0, 1, 1}, {0, 0, INT_MIN, 1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    const std::vector<Color32> before = tex_.pixels();
    const auto version = tex_.version();
    // More colours than any of the small blocks needs (4 by 4 takes 16), so those writes fail
    // because of the block and not for lack of colours.
    const std::vector<Color32> plenty(64, Color32{1, 2, 3, 4});
    for (const auto& b : blocks) {
        SCOPED_TRACE(Describe(b));
        auto read = tex_.GetPixels(b);
        EXPECT_FALSE(read.ok());
        Status written = tex_.SetPixels(b, plenty);
        ASSERT_FALSE(written.ok());
        EXPECT_FALSE(written.error().message.empty());
        EXPECT_EQ(tex_.pixels(), before);
        // A refused write must not look like a change to anyone who compares versions.
        EXPECT_EQ(tex_.version(), version);
    }
}

TEST_F(LabelledTextureTest, TooFewColoursFailAndChangeNothing) {
    const std::vector<Color32> before = tex_.pixels();
    const std::vector<Color32> three(3, Color32{1, 2, 3, 4});
    // The block needs four colours and gets three; the write is refused instead of filling the
    // first three pixels.
    EXPECT_FALSE(tex_.SetPixels(PixelRect{0, 0, 2, 2}, three).ok());
    EXPECT_FALSE(tex_.SetPixels(PixelRect{0, 0, 1, 1}, {}).ok());
    EXPECT_EQ(tex_.pixels(), before);

    // The whole-image form wants exactly width * height colours.
    for (std::size_t n : {0u, 11u, 13u}) {
        // None, one too few and one too many: unlike the block form, which ignores extra colours,
        // this one refuses them.
        SCOPED_TRACE(n);
        EXPECT_FALSE(tex_.SetPixels(std::vector<Color32>(n, Color32{9, 9, 9, 9})).ok());
        EXPECT_EQ(tex_.pixels(), before);
    }
    const std::vector<Color32> twelve(12, Color32{5, 6, 7, 8});
    ASSERT_TRUE(tex_.SetPixels(twelve).ok());
    EXPECT_EQ(tex_.pixels(), twelve);
}

TEST_F(LabelledTextureTest, SinglePixelsOutsideAreIgnored) {
    const std::vector<Color32> before = tex_.pixels();
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1},      {4, 0},      {0, 3},
                                           {4, 3},  {INT_MIN, 0}, {0, INT_MAX}};
    for (auto [x, y] : outside) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        tex_.SetPixel(x, y, {1, 1, 1, 1});
        // Reading outside gives the default colour, and the write before it is dropped.
        EXPECT_EQ(tex_.GetPixel(x, y), Color32{});
        // Comparing the whole image matters: with plain y * 4 + x arithmetic, (4, 0) would land on
        // index 4, which is pixel (0, 1).
        EXPECT_EQ(tex_.pixels(), before);
    }
    EXPECT_EQ(tex_.GetPixel(3, 2), At(3, 2));
}

TEST(PixelTextureTest, SizesOutOfRangeGiveAnEmptyTexture) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // One bad side empties both, so -1 by 5 gives 0 by 0 and not 0 by 5. MAX_SIZE itself is
    // accepted and one more is not.
    const Case cases[] = {
        {64, 32, 64, 32},
        {1, 1, 1, 1},
        {PixelTexture::MAX_SIZE, 1, PixelTexture::MAX_SIZE, 1},
        {1, PixelTexture::MAX_SIZE, 1, PixelTexture::MAX_SIZE},
        {0, 0, 0, 0},
        {-1, 5, 0, 0},
        {5, -1, 0, 0},
        {INT_MIN, INT_MIN, 0, 0},
        {PixelTexture::MAX_SIZE + 1, 1, 0, 0},
        {1, PixelTexture::MAX_SIZE + 1, 0, 0},
        {INT_MAX, INT_MAX, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PixelTexture tex(c.width, c.height);
        EXPECT_EQ(tex.width(), c.expectedWidth);
        EXPECT_EQ(tex.height(), c.expectedHeight);
        ASSERT_EQ(tex.pixels().size(),
                  static_cast<std::size_t>(c.expectedWidth) * c.expectedHeight);
        // ASSERT stops at the first wrong pixel, where EXPECT would report every one of a large
        // image.
        for (const Color32& p : tex.pixels()) ASSERT_EQ(p, Color32{});
        EXPECT_EQ(tex.GetPixel(0, 0), Color32{});
    }
}

TEST(PixelTextureTest, MipmapCountRunsDownToOnePixel) {
    struct Case {
        int width, height;
        bool mipmaps;
        int expected;
    };
    // The longer side is halved, rounding down, until it reaches 1: 5 by 3 goes 5, 2, 1 and gives
    // 3 levels. So 63 gives 6, while 64 and 65 both give 7. An empty texture still reports one
    // level, as does any without mipmaps.
    const Case cases[] = {
        {64, 64, false, 1}, {64, 64, true, 7},
        {64, 32, true, 7},  {32, 64, true, 7},
        {1, 1, true, 1},    {2, 1, true, 2},
        {5, 3, true, 3},    {65, 1, true, 7},
        {63, 63, true, 6},  {PixelTexture::MAX_SIZE, 1, true, 14},
        {0, 0, true, 1},    {-5, -5, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.mipmaps ? " with mipmaps" : ""));
        EXPECT_EQ(PixelTexture(c.width, c.height, c.mipmaps).mipmapCount(), c.expected);
    }
}

TEST(PixelTextureTest, OnlyApplyBumpsTheVersion) {
    PixelTexture tex(2, 2);
    // Later values are compared with this one, so the test does not depend on the number a new
    // texture starts with.
    const auto start = tex.version();
    tex.SetPixel(0, 0, {1, 2, 3, 4});
    ASSERT_TRUE(tex.SetPixels(PixelRect{0, 0, 1, 1}, std::vector<Color32>{{5, 6, 7, 8}}).ok());
    EXPECT_EQ(tex.version(), start);
    tex.Apply();
    EXPECT_EQ(tex.version(), start + 1);
    // Nothing was edited since the last Apply, yet the version still rises: it counts calls, not
    // changes.
    tex.Apply();
    EXPECT_EQ(tex.version(), start + 2);
}

}  // namespace
}  // namespace dl
