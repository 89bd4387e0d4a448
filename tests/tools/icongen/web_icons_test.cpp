// The web page's app icons as the build ships them (Ui/web/ from icongen):
// one picture at every size, opaque to the corners, with nothing but the
// backdrop outside the circle that a maskable icon keeps; and icongen writes
// the same files every time.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "tests/support/GeneratorRun.h"
#include "tests/support/PngFiles.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

struct WebIcon {
    const char* file;
    int size;
};

constexpr WebIcon kWebIcons[] = {
    {"Ui/web/icon-192.png", 192},
    {"Ui/web/icon-512.png", 512},
    {"Ui/web/apple-touch-icon.png", 180},
};

bool Same(Color32 a, Color32 b) { return std::tie(a.r, a.g, a.b, a.a) == std::tie(b.r, b.g, b.b, b.a); }

TEST(WebIcons, AreOpaqueSquaresOfTheirSize) {
    for (const WebIcon& icon : kWebIcons) {
        SCOPED_TRACE(icon.file);
        const PixelTexture t = testkit::ShippedImage(icon.file);
        ASSERT_EQ(t.width(), icon.size);
        ASSERT_EQ(t.height(), icon.size);
        int clear = 0;
        for (const Color32& c : t.pixels()) clear += c.a != 255;
        EXPECT_EQ(clear, 0) << "a home screen shows these pixels black";
    }
}

// Sampled in the middle of each of the drawing's 16x16 texels, every size
// shows the same colours, and the picture has more to it than a backdrop.
TEST(WebIcons, ShowOnePictureAtEverySize) {
    auto texels = [](const WebIcon& icon) {
        const PixelTexture t = testkit::ShippedImage(icon.file);
        std::vector<Color32> out;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                out.push_back(t.GetPixel((2 * x + 1) * icon.size / 32, (2 * y + 1) * icon.size / 32));
        }
        return out;
    };
    const std::vector<Color32> large = texels(kWebIcons[1]);
    std::set<std::tuple<int, int, int>> colours;
    for (const Color32& c : large) colours.insert({c.r, c.g, c.b});
    EXPECT_GE(colours.size(), 6u);
    for (const WebIcon& icon : kWebIcons) {
        SCOPED_TRACE(icon.file);
        const std::vector<Color32> small = texels(icon);
        ASSERT_EQ(small.size(), large.size());
        for (std::size_t i = 0; i < small.size(); ++i) EXPECT_TRUE(Same(small[i], large[i])) << "texel " << i;
    }
}

// A maskable icon may be cut to the circle of 40% of its size around the
// middle. The backdrop is rows of one colour each, so outside that circle
// every pixel has its row's colour at the left edge; the head in the middle
// does not.
TEST(WebIcons, KeepTheHeadInsideTheMaskableCircle) {
    for (const WebIcon& icon : kWebIcons) {
        SCOPED_TRACE(icon.file);
        const PixelTexture t = testkit::ShippedImage(icon.file);
        const int n = icon.size;
        const long long limit = 16LL * n * n / 25;  // (2 * 0.4 n)^2: dx, dy are twice a pixel's offset
        int outsideHead = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const long long dx = 2 * x + 1 - n, dy = 2 * y + 1 - n;
                if (dx * dx + dy * dy <= limit) continue;
                outsideHead += !Same(t.GetPixel(x, y), t.GetPixel(0, y));
            }
        }
        EXPECT_EQ(outsideHead, 0) << "pixels of the head a round mask would cut";
        EXPECT_FALSE(Same(t.GetPixel(n / 2, n / 2), t.GetPixel(0, n / 2))) << "no head in the middle";
    }
}

TEST(WebIcons, IcongenWritesTheSameFilesEveryTime) {
    testkit::TempDir first("dl-icongen"), second("dl-icongen");
    ASSERT_EQ(testkit::RunGenerator("icongen", first.path()), 0) << testkit::GeneratorPath("icongen");
    ASSERT_EQ(testkit::RunGenerator("icongen", second.path()), 0);
    EXPECT_EQ(testkit::EntryNames(first.path() / "Ui" / "web").size(), std::size(kWebIcons));
    for (const WebIcon& icon : kWebIcons) testkit::ExpectSameAsShipped(first.path(), second.path(), icon.file);
}

}  // namespace
}  // namespace dl
