// The swords the figure can hold, as the build ships them (Swords/ from
// swordgen): 16x16 item sprites, blade from the hilt at the bottom left to
// the point at the top right on a clear background, all different; and
// swordgen writes the same bytes every time.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/GeneratorRun.h"
#include "tests/support/PngFiles.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

constexpr int kSwordCount = 7;

std::string SwordFile(int n) { return "Swords/Sword" + std::to_string(n) + ".png"; }

PixelTexture Shipped(int n) { return testkit::ShippedImage(SwordFile(n)); }

bool Solid(const PixelTexture& t, int x, int y) { return t.GetPixel(x, y).a == 255; }

TEST(Swords, AreCrispSpritesOnAClearBackground) {
    for (int n = 0; n < kSwordCount; ++n) {
        SCOPED_TRACE(SwordFile(n));
        const PixelTexture t = Shipped(n);
        ASSERT_EQ(t.width(), 16);
        ASSERT_EQ(t.height(), 16);
        int solid = 0;
        for (const Color32& c : t.pixels()) {
            EXPECT_TRUE(c.a == 0 || c.a == 255) << "soft edge, alpha " << int(c.a);
            solid += c.a == 255;
        }
        EXPECT_GT(solid, 40);
        EXPECT_LT(solid, 140) << "more sword than background";
        // Row 0 is the bottom: the corners off the diagonal stay clear.
        for (auto [x, y] : {std::pair{0, 15}, {3, 12}, {15, 0}, {12, 3}})
            EXPECT_FALSE(Solid(t, x, y)) << x << "," << y;
    }
}

TEST(Swords, RunFromTheHiltAtTheBottomLeftToThePointAtTheTopRight) {
    for (int n = 0; n < kSwordCount; ++n) {
        SCOPED_TRACE(SwordFile(n));
        const PixelTexture t = Shipped(n);
        for (int i = 1; i <= 14; ++i) EXPECT_TRUE(Solid(t, i, i)) << "gap in the diagonal at " << i;
        // Across the diagonal, two pixels thick: the guard crosses wide
        // near the hilt, and the blade narrows to its point.
        auto across = [&](int s) {
            int solid = 0;
            for (int x = 0; x < 16; ++x) {
                for (int y : {s - x, s + 1 - x}) solid += y >= 0 && y < 16 && Solid(t, x, y);
            }
            return solid;
        };
        const int guard = across(10), blade = across(18), point = across(27);
        EXPECT_GT(2 * guard, 3 * blade) << guard << " vs " << blade;
        EXPECT_LT(point, blade);
    }
}

TEST(Swords, AreAllDifferent) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int n = 0; n < kSwordCount; ++n) {
        const PixelTexture t = Shipped(n);
        std::vector<std::uint8_t> key;
        for (const Color32& c : t.pixels()) key.insert(key.end(), {c.r, c.g, c.b, c.a});
        EXPECT_TRUE(seen.insert(key).second) << SwordFile(n) << " repeats an earlier sword";
    }
}

TEST(Swords, SwordgenWritesTheSameFilesEveryTime) {
    testkit::TempDir first("dl-swordgen"), second("dl-swordgen");
    ASSERT_EQ(testkit::RunGenerator("swordgen", first.path()), 0)
        << testkit::GeneratorPath("swordgen");
    ASSERT_EQ(testkit::RunGenerator("swordgen", second.path()), 0);
    EXPECT_EQ(testkit::EntryNames(first / "Swords").size(), static_cast<std::size_t>(kSwordCount));
    for (int n = 0; n < kSwordCount; ++n) {
        testkit::ExpectSameAsShipped(first.path(), second.path(), SwordFile(n));
    }
}

}  // namespace
}  // namespace dl
