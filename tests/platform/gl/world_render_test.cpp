// The world around the figures on a real GL context: the block faces'
// shading, the sky and its fog, tiled textures and blob shadows, read back
// pixel by pixel from white surfaces.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Material.h"
#include "platform/SceneObject.h"

#include "tests/platform/gl/GlFixture.h"
#include "tests/support/SkinImages.h"

namespace dl::gltest {
namespace {

using testkit::Describe;

std::uint8_t ShareLevel(float share) { return static_cast<std::uint8_t>(std::lround(255 * share)); }
Color32 GreyOf(float share) { return {ShareLevel(share), ShareLevel(share), ShareLevel(share), 255}; }

std::string WorldCamera(const char* position, const char* euler) {
    return std::string(R"({"name": "Cam", "position": )") + position + R"(, "euler": )" + euler +
           R"(, "components": [{"class": "Camera", "fieldOfView": 60, "farClip": 100,
                                "clearColor": [0, 0, 0]}]})";
}

// Light from everywhere alone, at full strength: a surface shows its face
// shade and nothing else. `euler`: the way the light travels, which then
// only places the shadows.
std::string AmbientOnly(const char* euler = "[90, 0, 0]") {
    return std::string(R"({"name": "Sun", "euler": )") + euler +
           R"(, "components": [{"class": "DirectionalLight", "intensity": 0, "ambient": [1, 1, 1]}]})";
}

std::string WhiteBox(const std::string& name, const std::string& transform) {
    return R"({"name": ")" + name + R"(", )" + transform +
           R"(, "components": [{"class": "MeshRenderer", "mesh": "Cube", "material": "SkinFirstLayer"}]})";
}

class World : public GlScene {
protected:
    bool LoadObjects(const std::string& objects) {
        return Load(std::string(R"({"objects": [)") + objects + "]}");
    }
    Material& MaterialOf(std::string_view path) {
        return t.scene().Find(path)->GetComponent<MeshRenderer>()->material();
    }
    Color32 Seen(const PixelTexture& shot, glm::vec3 world) {
        return At(shot, Pixel(CameraAt("Cam"), world));
    }
};

// ---- The block faces' shading ----

struct FaceCase {
    const char* face;
    const char* cameraPosition;
    const char* cameraEuler;
    glm::vec3 point;  // on that face of the unit cube at the origin
    float shade;
};

TEST_F(World, BlockFacesShadeTopBrightestThenFrontAndBackThenSidesThenBottom) {
    const FaceCase cases[] = {
        {"top", "[0, 3, 0]", "[90, 0, 0]", {0, 0.5f, 0}, 1.0f},
        {"front", "[0, 0, -3]", "[0, 0, 0]", {0, 0, -0.5f}, 0.8f},
        {"back", "[0, 0, 3]", "[0, 180, 0]", {0, 0, 0.5f}, 0.8f},
        {"right", "[-3, 0, 0]", "[0, 90, 0]", {-0.5f, 0, 0}, 0.6f},
        {"left", "[3, 0, 0]", "[0, -90, 0]", {0.5f, 0, 0}, 0.6f},
        {"bottom", "[0, -3, 0]", "[-90, 0, 0]", {0, -0.5f, 0}, 0.5f},
    };
    for (const FaceCase& c : cases) {
        ASSERT_TRUE(LoadObjects(WorldCamera(c.cameraPosition, c.cameraEuler) + ", " +
                                AmbientOnly() + ", " + WhiteBox("B", R"("position": [0, 0, 0])")));
        const Color32 seen = Seen(Frame(), c.point);
        EXPECT_TRUE(Near(seen, GreyOf(c.shade), 2)) << c.face << ": " << Describe(seen);
    }
}

TEST_F(World, ATurnedFaceBlendsTheShadesOfTheWaysItLooks) {
    // The front face tipped back 45 degrees looks half up, half along -z:
    // 1 x 1/2 + 0.8 x 1/2.
    ASSERT_TRUE(LoadObjects(WorldCamera("[0, 0, -3]", "[0, 0, 0]") + ", " + AmbientOnly() + ", " +
                            WhiteBox("B", R"("euler": [45, 0, 0])")));
    const Color32 seen = Seen(Frame(), {0, 0.1f, -0.6f});
    EXPECT_TRUE(Near(seen, GreyOf(0.9f), 2)) << Describe(seen);
}

TEST_F(World, WithoutALightFacesAreNotShaded) {
    ASSERT_TRUE(LoadObjects(WorldCamera("[-3, 0, 0]", "[0, 90, 0]") + ", " + WhiteBox("B", R"("position": [0, 0, 0])")));
    EXPECT_EQ(Seen(Frame(), {-0.5f, 0, 0}), kWhite);
}

// ---- The sky and its fog ----

TEST_F(World, TheSkyIsTheClearColourAndSurfacesFadeIntoItWithDepth) {
    // Fog from 10 to 20 units deep; white quads at 5, 15 and 30.
    const std::string sky =
        R"({"name": "Sky", "components": [{"class": "Sky", "color": [0, 0, 1], "fogStart": 10, "fogEnd": 20}]})";
    auto quad = [](const char* name, const char* position, const char* scale) {
        return std::string(R"({"name": ")") + name + R"(", "position": )" + position +
               R"(, "scale": )" + scale +
               R"(, "components": [{"class": "MeshRenderer", "mesh": "Quad", "material": "SkinFirstLayer"}]})";
    };
    ASSERT_TRUE(LoadObjects(WorldCamera("[0, 0, 0]", "[0, 0, 0]") + ", " + sky + ", " +
                            quad("Near", "[-1, 0, 5]", "[1, 1, 1]") + ", " +
                            quad("Middle", "[0, 2, 15]", "[3, 3, 3]") + ", " +
                            quad("Far", "[4, 0, 30]", "[6, 6, 6]")));
    const PixelTexture shot = Frame();
    EXPECT_EQ(Seen(shot, {-1, 0, 5}), kWhite) << "nearer than the fog's start";
    const Color32 middle = Seen(shot, {0, 2, 15});
    EXPECT_TRUE(Near(middle, {128, 128, 255, 255}, 2)) << "half way: " << Describe(middle);
    EXPECT_EQ(Seen(shot, {4, 0, 30}), kBlue) << "past the fog's end";
    EXPECT_EQ(Seen(shot, {-1, -4, 10}), kBlue) << "the clear colour";
}

// ---- Tiled textures ----

TEST_F(World, TiledTexturesRepeatOncePerSceneUnitInWorldSpace) {
    // Texels from the bottom-left: red, green / blue, white.
    auto texture = std::make_shared<PixelTexture>(2, 2);
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kGreen);
    texture->SetPixel(0, 1, kBlue);
    texture->SetPixel(1, 1, kWhite);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    const std::string ground = WhiteBox("Ground", R"("position": [0, -1, 0], "scale": [8, 2, 8])");
    for (const char* view : {"top", "front"}) {
        const bool top = std::string_view(view) == "top";
        ASSERT_TRUE(LoadObjects((top ? WorldCamera("[0, 8, 0]", "[90, 0, 0]")
                                     : WorldCamera("[0, -1, -12]", "[0, 0, 0]")) +
                                ", " + ground));
        Material& m = MaterialOf("Ground");
        m.shader = "tiled";
        m.mainTexture = texture;
        const PixelTexture shot = Frame();
        // On the top, u runs along x and v along z; on the front, u along
        // x and v up.
        auto point = [&](float u, float v) {
            return top ? glm::vec3(u, 0, v) : glm::vec3(u, v - 2, -4);
        };
        for (float repeat : {0.0f, 1.0f, -2.0f}) {
            SCOPED_TRACE(std::string(view) + ", repeat at " + std::to_string(repeat));
            EXPECT_EQ(Seen(shot, point(repeat + 0.25f, 0.25f)), kRed);
            EXPECT_EQ(Seen(shot, point(repeat + 0.75f, 0.25f)), kGreen);
            EXPECT_EQ(Seen(shot, point(repeat + 0.25f, 0.75f)), kBlue);
            EXPECT_EQ(Seen(shot, point(repeat + 0.75f, 0.75f)), kWhite);
        }
    }
}

TEST_F(World, AFarTiledSurfaceShowsItsTexturesMeanWhileTheSameTextureUntiledKeepsItsTexels) {
    // A texel checker of red and green without mipmaps: a tiled surface
    // minified shows its mean, from the chain it always has; a box wearing
    // it untiled shows single texels in the same frame.
    auto checker = std::make_shared<PixelTexture>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) checker->SetPixel(x, y, (x + y) % 2 ? kGreen : kRed);
    }
    checker->SetFilterMode(FilterMode::Point);
    checker->Apply();
    ASSERT_TRUE(LoadObjects(WorldCamera("[0, 60, 0]", "[90, 0, 0]") + ", " +
                            WhiteBox("Ground", R"("position": [0, -1, 0], "scale": [40, 2, 40])") + ", " +
                            WhiteBox("Box", R"("position": [8, 0.5, 0], "scale": [6, 1, 6])")));
    Material& ground = MaterialOf("Ground");
    ground.shader = "tiled";
    ground.mainTexture = checker;
    MaterialOf("Box").mainTexture = checker;
    const PixelTexture shot = Frame();
    ASSERT_TRUE(t.logLines().empty()) << t.logLines().front();
    for (const glm::vec3 point : {glm::vec3(-6, 0, 5), glm::vec3(-9.3f, 0, -12.1f)}) {
        const Color32 c = Seen(shot, point);
        EXPECT_EQ(c, (Color32{128, 128, 0, 255})) << "ground: " << Describe(c);
    }
    for (const glm::vec3 point : {glm::vec3(7, 1, 1), glm::vec3(9.2f, 1, -1.7f)}) {
        const Color32 c = Seen(shot, point);
        EXPECT_TRUE(c == kRed || c == kGreen) << "box: " << Describe(c);
    }
}

// ---- Blob shadows ----

// White ground under a camera looking straight down, a shadow caster of
// radius 1 at the origin.
std::string ShadowScene(const char* lightEuler, bool light = true) {
    return WorldCamera("[0, 6, 0]", "[90, 0, 0]") + ", " + (light ? AmbientOnly(lightEuler) + ", " : "") +
           WhiteBox("Ground", R"("position": [0, -0.1, 0], "scale": [10, 0.2, 10])") +
           R"(, {"name": "Caster", "components": [{"class": "BlobShadow", "radius": 1, "darkness": 0.5}]})";
}

TEST_F(World, ABlobShadowUnderAHighLightIsASoftDiscAroundItsObject) {
    ASSERT_TRUE(LoadObjects(ShadowScene("[90, 0, 0]")));
    const PixelTexture shot = Frame();
    const Color32 middle = Seen(shot, {0, 0, 0});
    EXPECT_TRUE(Near(middle, GreyOf(0.5f), 2)) << "darkness 0.5 in the middle: " << Describe(middle);
    const Color32 halfway = Seen(shot, {0.6f, 0, 0});
    EXPECT_GT(halfway.r, middle.r) << "fading toward the rim";
    EXPECT_LT(halfway.r, 250);
    for (glm::vec3 outside : {glm::vec3(1.1f, 0, 0), glm::vec3(0, 0, -1.1f), glm::vec3(-0.8f, 0, 0.8f)}) {
        EXPECT_EQ(Seen(shot, outside), kWhite) << "beyond the radius at " << outside.x << ", " << outside.z;
    }
    EXPECT_EQ(renderer->drawCalls(), 2) << "the ground, then all shadows in one";
}

TEST_F(World, ALowLightStretchesTheShadowAwayFromIt) {
    // The light travels down at 45 degrees toward +z.
    ASSERT_TRUE(LoadObjects(ShadowScene("[45, 0, 0]")));
    const PixelTexture shot = Frame();
    EXPECT_LT(Seen(shot, {0, 0, 1.1f}).r, 250) << "reaching past the radius away from the light";
    EXPECT_EQ(Seen(shot, {0, 0, -1.1f}), kWhite) << "not toward it";
    EXPECT_EQ(Seen(shot, {1.1f, 0, 0}), kWhite) << "nor across";
}

TEST_F(World, WithoutALightNothingCastsAShadow) {
    ASSERT_TRUE(LoadObjects(ShadowScene("", false)));
    EXPECT_EQ(Seen(Frame(), {0, 0, 0}), kWhite);
    EXPECT_EQ(renderer->drawCalls(), 1);
}

}  // namespace
}  // namespace dl::gltest
