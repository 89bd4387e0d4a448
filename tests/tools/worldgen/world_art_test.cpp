// The world's block textures as the build ships them (World/ from
// worldgen): opaque 16x16 tiles, the grass green all over, the stone bricks
// grey with their mortar lines where a tiled wall needs them; and worldgen
// writes the same bytes every time.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/GeneratorRun.h"
#include "tests/support/PngFiles.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

const char* const kWorldTiles[] = {"World/Grass.png", "World/Stone.png"};

PixelTexture ShippedTile(const std::string& file) { return testkit::ShippedImage(file); }

TEST(WorldArt, TilesAreOpaqueSixteenSquareAndNotFlat) {
    for (const char* file : kWorldTiles) {
        SCOPED_TRACE(file);
        const PixelTexture t = ShippedTile(file);
        ASSERT_EQ(t.width(), 16);
        ASSERT_EQ(t.height(), 16);
        std::set<std::uint32_t> colours;
        for (const Color32& c : t.pixels()) {
            EXPECT_EQ(c.a, 255);
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b);
        }
        EXPECT_GE(colours.size(), 4u) << "a flat tile shows no blocks";
    }
}

TEST(WorldArt, GrassIsGreenEverywhere) {
    const PixelTexture t = ShippedTile("World/Grass.png");
    for (const Color32& c : t.pixels()) {
        EXPECT_GT(c.g, c.r + 20);
        EXPECT_GT(c.g, c.b + 40);
    }
}

TEST(WorldArt, StoneBricksAreGreyInCoursesHalfABrickApart) {
    const PixelTexture t = ShippedTile("World/Stone.png");
    for (const Color32& c : t.pixels()) {
        EXPECT_EQ(c.r, c.g);
        EXPECT_LE(c.b - c.r, 4);
    }
    // Row 0 is the bottom: a joint runs under each course, and the upright
    // joints of the two courses sit half a brick apart.
    auto darkest = [&](int x, int y) { return t.GetPixel(x, y).r < 0x50; };
    for (int x = 0; x < 16; ++x) {
        EXPECT_TRUE(darkest(x, 0)) << x;
        EXPECT_TRUE(darkest(x, 8)) << x;
    }
    for (int y : {3, 5}) {
        EXPECT_TRUE(darkest(7, y) && darkest(15, y)) << "lower course, row " << y;
        EXPECT_FALSE(darkest(7, y + 8) || darkest(15, y + 8)) << "upper course, row " << y + 8;
        EXPECT_TRUE(darkest(3, y + 8) && darkest(11, y + 8)) << "upper course, row " << y + 8;
    }
}

TEST(WorldArt, WorldgenWritesTheSameFilesEveryTime) {
    testkit::TempDir first("dl-worldgen"), second("dl-worldgen");
    ASSERT_EQ(testkit::RunGenerator("worldgen", first.path()), 0) << testkit::GeneratorPath("worldgen");
    ASSERT_EQ(testkit::RunGenerator("worldgen", second.path()), 0);
    EXPECT_EQ(testkit::EntryNames(first / "World").size(), std::size(kWorldTiles));
    for (const char* file : kWorldTiles) testkit::ExpectSameAsShipped(first.path(), second.path(), file);
}

}  // namespace
}  // namespace dl
