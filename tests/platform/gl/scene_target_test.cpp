// The 3D drawn multisampled: a white quad tilted on black shows, along its
// slanted edges, greys of a quarter of the pixel's samples each, and whole
// colours everywhere else; and which GLs are told apart as software.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/Material.h"
#include "platform/SceneObject.h"
#include "platform/gl/GlSceneTarget.h"

#include "tests/platform/gl/GlFixture.h"
#include "tests/support/SkinImages.h"

namespace dl::gltest {
namespace {

// Checks renderer-name matching on plain strings, then renders one frame through the GlScene
// fixture and judges it by its pixels. The frame test first replaces the fixture's renderer with a
// multisampled one, loads the scene into it, and tallies the greys read back. Those tallies feed
// separate checks on how many pixels mix and which levels occur.
TEST(SceneTargetRenderers, SoftwareGlsAreToldByTheirRendererName) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"SwiftShader Device (Subzero) (0x0000C0DE)", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(GlSceneTarget::Software(c.name), c.software) << c.name;
}

TEST_F(GlScene, SlantedEdgesShowTheShareOfFourSamplesTheyCover) {
    auto multisampled = GlRenderer::Create(t.log(), t.resources(), GlRenderer::Multisampling::Always);
    // Stops the test here on failure, so value() below is taken only from a successful result.
    ASSERT_TRUE(multisampled) << multisampled.error().message;
    renderer = std::move(multisampled.value());
    ASSERT_TRUE(renderer->multisampled());
    // The 30 degree turn about z keeps the quad facing the camera while its edges cut across pixel
    // rows and columns, giving partly covered pixels.
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Cam", "position": [0, 0, -2],
         "components": [{"class": "Camera", "fieldOfView": 60, "clearColor": [0, 0, 0]}]},
        {"name": "Q", "euler": [0, 0, 30],
         "components": [{"class": "MeshRenderer", "mesh": "Quad", "material": "SkinFirstLayer"}]}]})"));
    const PixelTexture shot = Frame();
    std::set<int> levels;
    int partial = 0;
    for (const Color32& c : shot.pixels()) {
        EXPECT_TRUE(c.r == c.g && c.g == c.b) << "grey only";
        levels.insert(c.r);
        partial += c.r != 0 && c.r != 255;
    }
    EXPECT_GT(partial, 100) << "the edges are stair-stepped";
    EXPECT_LT(partial, static_cast<int>(shot.pixels().size()) / 10) << "only the edges mix";
    for (int level : levels) {
        // Adding 127 rounds to the nearest quarter: 128 gives (512 + 127) / 255 = 2, whose level 2
        // * 255 / 4 = 127 is within tolerance, while 100 also gives 2 but misses by 27.
        const int quarters = (level * 4 + 127) / 255;
        EXPECT_LE(std::abs(level - quarters * 255 / 4), 2) << "grey " << level << " is no share of 4";
    }
}

}  // namespace
}  // namespace dl::gltest
