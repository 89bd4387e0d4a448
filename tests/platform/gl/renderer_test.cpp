// GlRenderer on simple scenes: quads and cubes in front of a camera, read
// back pixel by pixel. Unlit scenes (no DirectionalLight) show texel colours
// exactly, so colours can be compared for equality.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Material.h"
#include "platform/SceneObject.h"

#include "tests/platform/gl/GlFixture.h"
#include "tests/support/SkinImages.h"

namespace dl::gltest {
namespace {

using testkit::Describe;


// A camera 2 units in front of the origin, looking at it along +z.
constexpr const char* kCamera =
    R"({"name": "Cam", "position": [0, 0, -2],
        "components": [{"class": "Camera", "fieldOfView": 60, "clearColor": [0, 0, 0]}]})";

// `transform` is raw JSON members without surrounding commas, such as `"position": [0, 0.8, 0]`.
// It goes in after the name with a comma in front, and an empty string adds neither. Nothing is
// escaped, so names have to be plain text.
std::string Quad(const std::string& name, const std::string& transform = "") {
    return R"({"name": ")" + name + R"(")" + (transform.empty() ? "" : ", " + transform) +
           R"(, "components": [{"class": "MeshRenderer", "mesh": "Quad", "material": "SkinFirstLayer"}]})";
}

// The camera comes first in the list. `objects` holds one or more JSON objects already joined by
// commas; the comma before them is left out when there are none, since JSON allows no trailing
// comma.
std::string SceneOf(const std::string& objects) {
    return std::string(R"({"objects": [)") + kCamera + (objects.empty() ? "" : ", " + objects) +
           "]}";
}

// Point filtering keeps the colour exact for equality checks. `size` does not change what is seen,
// but it matters to the grouping tests, where textures of different sizes land in different draw
// calls.
std::shared_ptr<PixelTexture> Solid(Color32 c, int size = 1) {
    auto t = std::make_shared<PixelTexture>(size, size);
    testkit::FillBlock(*t, {0, 0, size, size}, c);
    t->SetFilterMode(FilterMode::Point);
    t->Apply();
    return t;
}

class Draw : public GlScene {
protected:
    // The path must lead to an object with a MeshRenderer in the scene loaded last, as neither
    // lookup is checked. Children are reached with slashes, as in "Group/Q". A reference kept
    // across another Load would belong to the earlier scene.
    Material& MaterialOf(std::string_view path) {
        return t.scene().Find(path)->GetComponent<MeshRenderer>()->material();
    }
    // Both properties are set on each call, so leaving out `shader` puts the material back to
    // opaque. The material shares ownership of the texture, which lets callers pass a temporary
    // such as Solid(kRed).
    void Show(std::string_view path, std::shared_ptr<const PixelTexture> texture,
              const char* shader = "opaque") {
        Material& m = MaterialOf(path);
        m.mainTexture = std::move(texture);
        m.shader = shader;
    }
    // The point is projected through "Cam" wherever that camera stands, even if another camera
    // drew the shot. Give the depth of the surface meant: under perspective the same x and y at
    // another z fall on another pixel.
    Color32 Seen(const PixelTexture& shot, glm::vec3 world) {
        return At(shot, Pixel(CameraAt("Cam"), world));
    }
};

// ---- Read-back and the quad's contract ----

TEST_F(Draw, ReadPixelsGivesTheDrawableWithRowZeroAtTheBottom) {
    // A quad over the upper part of the view only.
    ASSERT_TRUE(Load(SceneOf(Quad("Q", R"("position": [0, 0.8, 0])"))));
    // The quad is one unit tall and centred at y = 0.8, so it spans 0.3 to 1.3 and lies wholly
    // above the middle of the view. If the rows came back top first, the two colours checked below
    // would change places.
    Show("Q", Solid(kRed));
    const PixelTexture shot = Frame();
    ASSERT_EQ(glm::ivec2(shot.width(), shot.height()), window->drawableSize());
    const int x = shot.width() / 2;
    EXPECT_EQ(shot.GetPixel(x, shot.height() * 3 / 4), kRed);
    EXPECT_EQ(shot.GetPixel(x, shot.height() / 4), kBlack);
}

TEST_F(Draw, QuadShowsItsTextureUprightAndUnmirroredToACameraLookingAlongZ) {
    ASSERT_TRUE(Load(SceneOf(Quad("Q"))));
    auto texture = std::make_shared<PixelTexture>(2, 2);
    texture->SetPixel(0, 0, kRed);    // bottom left
    texture->SetPixel(1, 0, kGreen);  // bottom right
    texture->SetPixel(0, 1, kBlue);   // top left
    texture->SetPixel(1, 1, kWhite);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    Show("Q", texture);
    const PixelTexture shot = Frame();
    // The points are the centres of the quad's quarters, one to a texel. Four different colours
    // mean that a flip on either axis or a quarter turn fails at least two of the checks. The last
    // point, x = 0.6, is just past the edge at 0.5.
    EXPECT_EQ(Seen(shot, {-0.25f, -0.25f, 0}), kRed);
    EXPECT_EQ(Seen(shot, {0.25f, -0.25f, 0}), kGreen);
    EXPECT_EQ(Seen(shot, {-0.25f, 0.25f, 0}), kBlue);
    EXPECT_EQ(Seen(shot, {0.25f, 0.25f, 0}), kWhite);
    EXPECT_EQ(Seen(shot, {0.6f, 0, 0}), kBlack) << "the quad is one unit wide";
}

TEST_F(Draw, MirroredObjectsStillShowTheirFront) {
    // Negative scale turns the winding inside out; the quad must not vanish.
    ASSERT_TRUE(Load(SceneOf(Quad("Q", R"("scale": [-1, 1, 1])"))));
    auto texture = std::make_shared<PixelTexture>(2, 1);
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kGreen);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    Show("Q", texture);
    const PixelTexture shot = Frame();
    // The red texel covers local x from -0.5 to 0, which the scale of -1 carries to 0 to 0.5, so
    // red is now expected on the right. This checks that the image is mirrored, and not merely
    // that the quad is still drawn.
    EXPECT_EQ(Seen(shot, {-0.25f, 0, 0}), kGreen);
    EXPECT_EQ(Seen(shot, {0.25f, 0, 0}), kRed);
}

// ---- Filtering ----

struct FilterCase {
    const char* name;
    FilterMode filter;
    bool mipmaps;
    bool exact;  // every pixel one of the texels' colours
};

// The quad is drawn much larger than its texture, so GL's magnification filter applies and that
// filter reads only the base level. Having mipmaps must therefore make no difference to the
// point-filtered case.
TEST_F(Draw, PointFilteringKeepsTexelColoursExactWhenMagnified) {
    const FilterCase cases[] = {
        {"point", FilterMode::Point, false, true},
        {"point with mipmaps", FilterMode::Point, true, true},
        {"bilinear", FilterMode::Bilinear, false, false},
    };
    ASSERT_TRUE(Load(SceneOf(Quad("Q"))));
    for (const FilterCase& c : cases) {
        // A 4x4 checker of two colours, some 30 pixels to a texel.
        auto texture = std::make_shared<PixelTexture>(4, 4, c.mipmaps);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, (x + y) % 2 ? kRed : kBlue);
        }
        texture->SetFilterMode(c.filter);
        texture->Apply();
        Show("Q", texture);
        const PixelTexture shot = Frame();
        // The sampled area stops at 0.45, short of the quad's edge at 0.5. Beyond the edge the
        // black clear colour would be counted as a blend.
        const glm::ivec2 from = Pixel(CameraAt("Cam"), {-0.45f, -0.45f, 0});
        const glm::ivec2 to = Pixel(CameraAt("Cam"), {0.45f, 0.45f, 0});
        int blended = 0, pixels = 0;
        for (int y = from.y; y <= to.y; ++y) {
            for (int x = from.x; x <= to.x; ++x) {
                const Color32 p = shot.GetPixel(x, y);
                ++pixels;
                if (p != kRed && p != kBlue) ++blended;
            }
        }
        // Guards against an empty pass: with a tiny or inverted pixel range, no blended pixels
        // would be found whatever the filter did.
        ASSERT_GT(pixels, 10000) << c.name;
        if (c.exact) {
            EXPECT_EQ(blended, 0) << c.name;
        } else {
            EXPECT_GT(blended, pixels / 10) << c.name << ": bilinear filtering blends texels";
        }
    }
}

// Reads the levels back from GL itself instead of judging them from a drawn image. glGetTexImage
// is not part of OpenGL ES, so this test needs the desktop context.
TEST_F(Draw, MipmapLevelsAverageWhatIsVisible) {
    // Left block: one opaque red texel among clear ones; right: all blue.
    PixelTexture texture(4, 2, true);
    texture.SetPixel(0, 0, kRed);
    testkit::FillBlock(texture, {2, 0, 2, 2}, kBlue);
    // The handle is the GL texture name widened to a pointer for ImGui, so it is narrowed back
    // here. Asking for the handle is also what gets the texture into GL, as no frame is drawn.
    const auto id = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(renderer->TextureHandle(texture)));
    glBindTexture(GL_TEXTURE_2D, id);
    // Reads from whatever texture is bound to GL_TEXTURE_2D, hence the bind above. The size is
    // asked of GL so that the checks on `size()` also prove the chain's shape: 4x2, then 2x1, then
    // 1x1.
    auto level = [](int i) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_HEIGHT, &h);
        std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
        glGetTexImage(GL_TEXTURE_2D, i, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    // Averages are weighted by alpha. The left block has one opaque texel in four, so its alpha is
    // 255 / 4, rounded to 64, while its red stays at 255 because the three clear texels weigh
    // nothing.
    const std::vector<Color32> half = level(1);
    ASSERT_EQ(half.size(), 2u);
    // Clear texels lend coverage, not colour.
    EXPECT_EQ(half[0], (Color32{255, 0, 0, 64}));
    EXPECT_EQ(half[1], kBlue);
    const std::vector<Color32> last = level(2);
    ASSERT_EQ(last.size(), 1u);
    // Of the five visible texels one is red and four are blue: 255 / 5 = 51 red and 255 x 4 / 5 =
    // 204 blue. Alpha is the mean of 64 and 255, rounded to 160. A plain average of the colours
    // would give about 128 for both.
    EXPECT_TRUE(Near(last[0], {51, 0, 204, 160}, 1)) << Describe(last[0]);
}

// ---- Texture updates ----

TEST_F(Draw, ChangedPixelsShowAfterApply) {
    ASSERT_TRUE(Load(SceneOf(Quad("Q"))));
    auto texture = Solid(kRed);
    Show("Q", texture);
    EXPECT_EQ(Seen(Frame(), {0, 0, 0}), kRed);
    texture->SetPixel(0, 0, kGreen);
    texture->Apply();
    EXPECT_EQ(Seen(Frame(), {0, 0, 0}), kGreen);
    // A changed filter mode alone takes effect too.
    auto two = std::make_shared<PixelTexture>(2, 1);
    two->SetPixel(0, 0, kRed);
    two->SetPixel(1, 0, kBlue);
    two->SetFilterMode(FilterMode::Point);
    two->Apply();
    Show("Q", two);
    // x = -0.02 is just left of the seam between the texels. Point filtering gives pure red there,
    // while bilinear weighs the two at about 0.54 red to 0.46 blue.
    EXPECT_EQ(Seen(Frame(), {-0.02f, 0, 0}), kRed);
    // No Apply() follows, on purpose: the renderer has to notice the filter mode by itself, apart
    // from any change to the pixels.
    two->SetFilterMode(FilterMode::Bilinear);
    const Color32 mixed = Seen(Frame(), {-0.02f, 0, 0});
    EXPECT_TRUE(mixed.r > 0 && mixed.b > 0) << Describe(mixed);
}

TEST_F(Draw, ANewTextureAtAFreedTexturesAddressIsUploadedAfresh) {
    ASSERT_TRUE(Load(SceneOf(Quad("Q"))));
    // Both textures live in the same storage and have the same version;
    // only their owners differ.
    std::optional<PixelTexture> storage;
    storage.emplace(1, 1);
    storage->SetPixel(0, 0, kRed);
    auto first = std::make_shared<int>();
    // The aliasing constructor ties the pointer's lifetime to `first` while it points into
    // `storage`. The test can thus end the ownership and remake the texture at the very same
    // address, which two heap allocations would not guarantee.
    Show("Q", std::shared_ptr<const PixelTexture>(first, &*storage));
    EXPECT_EQ(Seen(Frame(), {0, 0, 0}), kRed);

    // Both owning references held here go before the storage is refilled. The material then never
    // points at a destroyed texture, and the first owner is gone before the second one exists. No
    // frame is drawn in between, so the renderer gets no chance to see the gap.
    MaterialOf("Q").mainTexture.reset();
    first.reset();
    storage.emplace(1, 1);
    storage->SetPixel(0, 0, kGreen);
    auto second = std::make_shared<int>();
    Show("Q", std::shared_ptr<const PixelTexture>(second, &*storage));
    EXPECT_EQ(Seen(Frame(), {0, 0, 0}), kGreen);
}

// ---- Depth, shaders and cameras ----

TEST_F(Draw, NearerSurfacesHideFartherOnesWhateverTheDrawingOrder) {
    for (bool nearFirst : {true, false}) {
        // The near quad spans x from -0.8 to 0.2 and the far one from -0.2 to 0.8, so both cover x
        // = 0. The far point checked, x = 0.6 at distance 2.5, crosses the near quad's plane at
        // 0.6 x 1.5 / 2.5 = 0.36, clear of its edge.
        const std::string nearQuad = Quad("Near", R"("position": [-0.3, 0, -0.5])");
        const std::string farQuad = Quad("Far", R"("position": [0.3, 0, 0.5])");
        ASSERT_TRUE(Load(SceneOf(nearFirst ? nearQuad + ", " + farQuad : farQuad + ", " + nearQuad)));
        Show("Near", Solid(kRed));
        Show("Far", Solid(kGreen));
        const PixelTexture shot = Frame();
        EXPECT_EQ(Seen(shot, {0, 0, -0.5f}), kRed) << "overlap, near drawn first: " << nearFirst;
        EXPECT_EQ(Seen(shot, {0.6f, 0, 0.5f}), kGreen) << "the far quad beside the near one";
    }
}

TEST_F(Draw, CutoutDropsClearTexelsAndOpaqueIgnoresAlpha) {
    // Left texel clear red, right texel opaque blue, over a green wall.
    auto texture = std::make_shared<PixelTexture>(2, 1);
    texture->SetPixel(0, 0, {255, 0, 0, 0});
    texture->SetPixel(1, 0, kBlue);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    for (const char* shader : {"cutout", "opaque"}) {
        // The wall is behind the quad, so green on the left means that the clear texel wrote
        // neither colour nor depth. Under "opaque" the same texel shows its stored red although
        // its alpha is 0.
        ASSERT_TRUE(Load(SceneOf(Quad("Q") + ", " + Quad("Wall", R"("position": [0, 0, 1], "scale": [3, 3, 1])"))));
        Show("Q", texture, shader);
        Show("Wall", Solid(kGreen));
        const PixelTexture shot = Frame();
        const bool cutout = std::string_view(shader) == "cutout";
        EXPECT_EQ(Seen(shot, {-0.25f, 0, 0}), cutout ? kGreen : kRed) << shader;
        EXPECT_EQ(Seen(shot, {0.25f, 0, 0}), kBlue) << shader;
    }
}

TEST_F(Draw, CamerasDrawInDepthOrderAndOnlyTheFirstClearsColour) {
    // "Cam" sees the quad; "Away" looks the other way and draws after it.
    const std::string away =
        R"({"name": "Away", "position": [0, 0, -2], "euler": [0, 180, 0],
            "components": [{"class": "Camera", "depth": 5, "clearColor": [1, 1, 1]}]})";
    ASSERT_TRUE(Load(SceneOf(away + ", " + Quad("Q"))));
    Show("Q", Solid(kRed));
    // Pixel (2, 2) is in the bottom left corner, well away from the quad, and so shows only which
    // camera cleared. The two clear colours differ to tell them apart.
    PixelTexture shot = Frame();
    EXPECT_EQ(Seen(shot, {0, 0, 0}), kRed) << "a later camera keeps what is drawn";
    EXPECT_EQ(shot.GetPixel(2, 2), kBlack) << "the first camera's clear colour";

    t.scene().Find("Away")->GetComponent<Camera>()->depth = -5;
    shot = Frame();
    // Away clears to white and Cam then draws its quad without clearing. Cam must still clear
    // depth or find it clear, or leave it be, with the same result here, since Away sees nothing
    // to draw.
    EXPECT_EQ(shot.GetPixel(2, 2), kWhite) << "now Away is first";
    EXPECT_EQ(Seen(shot, {0, 0, 0}), kRed);

    t.scene().Find("Cam")->SetActive(false);
    shot = Frame();
    EXPECT_EQ(Seen(shot, {0, 0, 0}), kWhite) << "an inactive camera draws nothing";

    t.scene().Find("Away")->SetActive(false);
    // The frame before was white, so black here shows that the renderer clears even without a
    // camera instead of leaving the old picture.
    EXPECT_EQ(Frame().GetPixel(2, 2), kBlack) << "no camera: cleared to black";
}

TEST_F(Draw, InactiveObjectsAreNotDrawn) {
    ASSERT_TRUE(Load(SceneOf(R"({"name": "Group", "children": [)" + Quad("Q") + "]}")));
    Show("Group/Q", Solid(kRed));
    EXPECT_EQ(Seen(Frame(), {0, 0, 0}), kRed);
    t.scene().Find("Group")->SetActive(false);
    EXPECT_EQ(Seen(Frame(), {0, 0, 0}), kBlack);
    // The count is that of the last frame alone, so 0 shows that the hidden quad was skipped
    // before drawing and not merely drawn out of view.
    EXPECT_EQ(renderer->drawCalls(), 0);
}

// ---- Lighting ----

// The light a white surface shows: shade x (ambient + colour x intensity x
// facing), clamped, where facing is the cosine of the angle between the
// surface's normal and the way to the light and shade the block faces'
// shading of the way the normal points (FACE_SHADES).
struct LightCase {
    const char* name;
    const char* lightEuler;  // the light travels along its +z
    const char* quadEuler;
    float color[3];
    float intensity;
    float ambient;
    float facing;
    float shade;  // 0.8 facing along z; turned 60 degrees, 0.6 x 3/4 + 0.8 x 1/4
};

// Worked through, "at 60 degrees" gives 0.8 x (0.2 + 0.5 x 0.5) = 0.36, or 92 of 255. "From
// behind" has a facing of 0, never a negative one, which leaves 0.8 x 0.2 = 0.16, or 41.
TEST_F(Draw, DirectionalLightShadesByTheAngleToTheSurfacePlusAmbientTimesTheFaceShade) {
    const LightCase cases[] = {
        {"straight on", "[0, 0, 0]", "[0, 0, 0]", {1, 1, 1}, 0.5f, 0.2f, 1, 0.8f},
        {"at 60 degrees", "[0, 60, 0]", "[0, 0, 0]", {1, 1, 1}, 0.5f, 0.2f, 0.5f, 0.8f},
        {"surface turned 60", "[0, 0, 0]", "[0, -60, 0]", {1, 1, 1}, 0.5f, 0.2f, 0.5f, 0.65f},
        {"from behind: ambient only", "[0, 180, 0]", "[0, 0, 0]", {1, 1, 1}, 0.5f, 0.2f, 0, 0.8f},
        {"tinted", "[0, 0, 0]", "[0, 0, 0]", {1, 0.5f, 0}, 1, 0, 1, 0.8f},
        {"overbright clamps", "[0, 0, 0]", "[0, 0, 0]", {1, 1, 1}, 2, 0.5f, 1, 0.8f},
    };
    for (const LightCase& c : cases) {
        const std::string light = std::string(R"({"name": "Sun", "euler": )") + c.lightEuler +
                                  R"(, "components": [{"class": "DirectionalLight", "color": [)" +
                                  std::to_string(c.color[0]) + ", " + std::to_string(c.color[1]) +
                                  ", " + std::to_string(c.color[2]) + R"(], "intensity": )" +
                                  std::to_string(c.intensity) + R"(, "ambient": [)" +
                                  std::to_string(c.ambient) + ", " + std::to_string(c.ambient) +
                                  ", " + std::to_string(c.ambient) + "]}]}";
        ASSERT_TRUE(Load(SceneOf(light + ", " + Quad("Q", std::string(R"("euler": )") + c.quadEuler))));
        Show("Q", Solid(kWhite));
        auto channel = [&](float color) {
            // The clamp comes after the shade. "Overbright clamps" reaches 0.8 x (0.5 + 2) = 2 and
            // shows 255; clamping the light first and shading it afterwards would give 204.
            const float lit = c.shade * (c.ambient + color * c.intensity * c.facing);
            return static_cast<std::uint8_t>(std::lround(255 * std::min(lit, 1.0f)));
        };
        const Color32 expected{channel(c.color[0]), channel(c.color[1]), channel(c.color[2]), 255};
        const Color32 seen = Seen(Frame(), {0, 0, 0});
        EXPECT_TRUE(Near(seen, expected, 2)) << c.name << ": " << Describe(seen) << ", not "
                                             << Describe(expected);
    }
}

TEST_F(Draw, MaterialColourTintsTheTexture) {
    ASSERT_TRUE(Load(SceneOf(Quad("Q"))));
    Show("Q", Solid({200, 100, 50, 255}));
    MaterialOf("Q").color = {0.5f, 1, 0, 1};
    // Each channel is multiplied by its own factor: 200 x 0.5 = 100, 100 x 1 = 100 and 50 x 0 = 0.
    // The scene has no light, so nothing else changes the colour.
    EXPECT_TRUE(Near(Seen(Frame(), {0, 0, 0}), {100, 100, 0, 255}, 1));
}

// ---- Meshes, draw calls and what is logged ----

struct GroupCase {
    const char* name;
    const char* mesh;
    const char* transform;
    int textureSide;
    const char* shader;
    FilterMode filter;
    // For the whole frame, "A" and "B" together: 1 when they share a group, 2 when the difference
    // splits them.
    int drawCalls;
};

TEST_F(Draw, RenderersSharingMeshShaderTextureShapeFilterAndWindingAreOneDrawCall) {
    // "A" is a quad with a 4x4 point-filtered opaque texture; "B" differs in
    // one way at a time.
    const GroupCase cases[] = {
        {"only the texels differ", "Quad", "", 4, "opaque", FilterMode::Point, 1},
        {"another mesh", "Cube", "", 4, "opaque", FilterMode::Point, 2},
        {"a texture of another size", "Quad", "", 8, "opaque", FilterMode::Point, 2},
        {"mirrored", "Quad", R"(, "scale": [-1, 1, 1])", 4, "opaque", FilterMode::Point, 2},
        {"cutout", "Quad", "", 4, "cutout", FilterMode::Point, 2},
        {"tiled", "Quad", "", 4, "tiled", FilterMode::Point, 2},
        {"bilinear", "Quad", "", 4, "opaque", FilterMode::Bilinear, 2},
    };
    for (const GroupCase& c : cases) {
        const std::string b = std::string(R"({"name": "B", "position": [0.4, 0, 0])") +
                              c.transform + R"(, "components": [{"class": "MeshRenderer", "mesh": ")" +
                              c.mesh + R"(", "material": "SkinFirstLayer"}]})";
        // At half size A ends at x = -0.15, while a quad B begins at -0.1, so neither hides the
        // other. Both colours are checked beside the count, because a merged call that used one
        // texture for both objects would still count as 1.
        ASSERT_TRUE(Load(SceneOf(Quad("A", R"("position": [-0.4, 0, 0], "scale": [0.5, 0.5, 1])") +
                                 ", " + b)));
        Show("A", Solid(kRed, 4));
        auto texture = Solid(kGreen, c.textureSide);
        texture->SetFilterMode(c.filter);
        Show("B", texture, c.shader);
        const PixelTexture shot = Frame();
        EXPECT_EQ(renderer->drawCalls(), c.drawCalls) << c.name;
        EXPECT_EQ(Seen(shot, {-0.4f, 0, 0}), kRed) << c.name;
        EXPECT_EQ(Seen(shot, {0.4f, 0, 0}), kGreen) << c.name;
    }
}

TEST_F(Draw, EveryGroupIsOneDrawCallPerCameraAndAllParticlesOneMore) {
    const std::string second =
        R"({"name": "Second", "position": [0, 0, -3], "components": [{"class": "Camera", "depth": 1}]})";
    const std::string figures =
        R"({"prefab": "CatalogueFigure", "name": "A"}, {"prefab": "CatalogueFigure", "name": "B"})";
    const std::string burst =
        R"({"name": "Burst", "components": [{"class": "ParticleBurst", "count": 30, "lifetime": 5}]})";
    ASSERT_TRUE(Load(SceneOf(figures + ", " + Quad("Q"))));
    Frame();
    EXPECT_EQ(renderer->drawCalls(), 2) << "the two figures, and the quad";
    ASSERT_TRUE(Load(SceneOf(figures + ", " + Quad("Q") + ", " + burst + ", " + second)));
    Frame();
    // Each of the two cameras draws the figures' group, the quad and the particles: 3 calls x 2
    // cameras = 6. The lifetime of 5 seconds keeps the particles alive in the frame that is
    // counted.
    EXPECT_EQ(renderer->drawCalls(), 6);
}

TEST_F(Draw, ParticlesAreCubesInTheirColour) {
    // Without speed or gravity the cubes stay at the origin, filling -0.25 to 0.25 on each axis.
    // The second point below lies in the plane of their front face but at y = 0.4, outside it.
    const std::string burst =
        R"({"name": "Burst", "components": [{"class": "ParticleBurst", "count": 20, "speed": 0,
            "gravity": 0, "size": 0.5, "lifetime": 100, "color": [1, 0, 0, 1]}]})";
    ASSERT_TRUE(Load(SceneOf(burst)));
    const PixelTexture shot = Frame();
    EXPECT_TRUE(Near(Seen(shot, {0, 0, 0}), kRed, 2)) << Describe(Seen(shot, {0, 0, 0}));
    EXPECT_EQ(Seen(shot, {0, 0.4f, -0.25f}), kBlack) << "half a unit across, no more";
}

// A burst around a figure shows from every side: a quad between it and
// the camera does not hide it.
TEST_F(Draw, ParticlesShowOverWhatStandsBetweenThemAndTheCamera) {
    const std::string burst =
        R"({"name": "Burst", "position": [0, 0, 1], "components": [{"class": "ParticleBurst",
            "count": 20, "speed": 0, "gravity": 0, "size": 0.5, "lifetime": 100, "color": [1, 0, 0, 1]}]})";
    ASSERT_TRUE(Load(SceneOf(Quad("Q") + ", " + burst)));
    Show("Q", Solid(kGreen));
    const PixelTexture shot = Frame();
    EXPECT_TRUE(Near(Seen(shot, {0, 0, 1}), kRed, 2)) << Describe(Seen(shot, {0, 0, 1}));
    // Seen from the camera, the burst's front face at z = 0.75 covers only about 0.25 x 2 / 2.75 =
    // 0.18 to each side on the quad's plane, so the quad shows at 0.4.
    EXPECT_EQ(Seen(shot, {0.4f, 0.4f, 0}), kGreen) << "the quad around the burst";
}

// ---- Preparation ----

// Frames of a scene handed to PrepareScene until it is readied (at most
// 200); the shots of those frames.
std::vector<PixelTexture> FramesUntilPrepared(GlRenderer& renderer, const std::function<PixelTexture()>& frame) {
    // The limit makes a preparation that never ends fail the caller's check on preparing() instead
    // of hanging the run. `frame` has to draw with this same renderer, or the loop only stops at
    // the limit.
    std::vector<PixelTexture> shots;
    while (renderer.preparing() && shots.size() < 200) shots.push_back(frame());
    return shots;
}

// Hidden objects are readied over the frames after the second, out of sight:
// nothing of them shows, the draw calls count only what the cameras see,
// and when they are shown at last they look as they should.
TEST_F(Draw, PreparationReadiesHiddenObjectsOutOfSightAfterTheFirstFrame) {
    // "R" is four units wide and stands behind "Q", so if preparation leaked onto the screen it
    // could show well beyond the middle. The burst has a count of 0: the component is there, but
    // it has no particles to add a draw call.
    const std::string hidden = R"({"name": "Hidden", "active": false, "children": [)" + Quad("Q") + ", " +
                               Quad("R", R"("position": [0, 0, 0.5], "scale": [4, 4, 1])") + "]}";
    const std::string burst =
        R"({"name": "Burst", "components": [{"class": "ParticleBurst", "count": 0}]})";
    ASSERT_TRUE(Load(SceneOf(hidden + ", " + burst)));
    Show("Hidden/Q", Solid(kRed));
    Show("Hidden/R", Solid(kGreen), "cutout");
    // These sizes differ from the 1x1 textures of the scene, so they are shapes that the scene's
    // own objects would not bring in.
    renderer->PrepareTextures({Solid(kBlue, 3), Solid(kBlue, 4)});
    renderer->PrepareScene(t.scene());
    std::vector<PixelTexture> shots{Frame(), Frame()};
    EXPECT_TRUE(renderer->preparing()) << "the first two frames ready nothing";
    for (PixelTexture& shot : FramesUntilPrepared(*renderer, [&] { return Frame(); })) {
        shots.push_back(std::move(shot));
    }
    ASSERT_FALSE(renderer->preparing());
    ASSERT_GT(shots.size(), 2u);
    for (const PixelTexture& shot : shots) {
        for (const glm::ivec2 at : {glm::ivec2(0, 0), glm::ivec2(1, 1), glm::ivec2(shot.width() / 2, shot.height() / 2)}) {
            EXPECT_EQ(At(shot, at), kBlack) << at.x << ", " << at.y;
        }
    }
    // Preparation may draw for its own ends, but that must stay out of the count: in the last
    // frame the cameras saw nothing.
    EXPECT_EQ(renderer->drawCalls(), 0);

    t.scene().Find("Hidden")->SetActive(true);
    const PixelTexture shown = Frame();
    EXPECT_EQ(Seen(shown, {0, 0, 0}), kRed);
    // At distance 2.5 this point crosses Q's plane at 0.8 x 2 / 2.5 = 0.64, past Q's edge at 0.5,
    // so R shows beside Q. The two shaders differ, which makes the two draw calls expected next.
    EXPECT_EQ(Seen(shown, {0.8f, 0.8f, 0.5f}), kGreen);
    EXPECT_EQ(renderer->drawCalls(), 2);
}

// Each scene handed over is readied in turn; one never handed over is not,
// and nor is a scene other than the one handed over.
TEST_F(Draw, PreparationFollowsTheSceneHandedOver) {
    ASSERT_TRUE(Load(SceneOf(Quad("Q"))));
    Scene& first = t.scene();
    renderer->PrepareScene(first);
    // Just one frame, so the first scene's preparation is still pending when the scene is
    // replaced.
    Frame();
    ASSERT_TRUE(Load(SceneOf(Quad("Q"))));
    // From here on `first` serves only for its address. The check below means something only if
    // the new scene is a different object.
    ASSERT_NE(&t.scene(), &first);
    // Five frames are more than the two that ready nothing, so a renderer that took up whichever
    // scene it was drawing would have had time to start.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(renderer->preparing()) << "another scene than the one handed over";
    renderer->PrepareScene(t.scene());
    FramesUntilPrepared(*renderer, [&] { return Frame(); });
    EXPECT_FALSE(renderer->preparing());
}

TEST_F(Draw, UnknownMeshesAndShadersAreLoggedOnceAndTheRestIsDrawn) {
    const std::string odd =
        R"({"name": "Odd", "components": [{"class": "MeshRenderer", "mesh": "Teapot"}]},
           {"name": "Odd2", "components": [{"class": "MeshRenderer", "mesh": "Teapot"}]})";
    ASSERT_TRUE(Load(SceneOf(odd + ", " + Quad("Q"))));
    Show("Q", Solid(kRed), "glass");
    // Drops what loading wrote, so that the lines counted below come from drawing alone.
    t.ClearLog();
    EXPECT_EQ(Seen(Frame(), {0, 0, 0}), kRed) << "an unknown shader draws as opaque";
    Frame();
    // Two objects name the missing mesh and two frames are drawn, yet there is one line for the
    // mesh, under the first object's name, and one for the shader.
    ASSERT_EQ(t.logLines().size(), 2u);
    EXPECT_EQ(t.logLines()[0], "mesh renderer Odd: no built-in mesh named 'Teapot'");
    EXPECT_EQ(t.logLines()[1], "material 'SkinFirstLayer': no shader named 'glass', drawn as opaque");
    EXPECT_EQ(renderer->drawCalls(), 1);
}

TEST_F(Draw, VoxelMeshShowsTheSpriteItIsMadeFrom) {
    // A 2x2 sprite with one clear pixel, extruded, at half a unit a pixel.
    auto sprite = std::make_shared<PixelTexture>(2, 2);
    sprite->SetPixel(0, 0, kRed);
    sprite->SetPixel(1, 0, kGreen);
    sprite->SetPixel(0, 1, kBlue);
    sprite->SetFilterMode(FilterMode::Point);
    sprite->Apply();
    // The mesh name carries the texture's path after "Voxel:", so the sprite has to be registered
    // under that path before the scene is drawn.
    t.AddTexture("GlTest/Sprite", *sprite);
    ASSERT_TRUE(Load(SceneOf(
        R"({"name": "V", "scale": [0.5, 0.5, 0.5], "components": [{"class": "MeshRenderer", "mesh": "Voxel:GlTest/Sprite", "material": "SkinFirstLayer"}]})")));
    auto loaded = t.resources().LoadTexture("GlTest/Sprite");
    ASSERT_TRUE(loaded);
    Show("V", loaded.value());
    const PixelTexture shot = Frame();
    // The sprite is one pixel thick, half a unit at this scale, which puts its front face at z =
    // -0.25. The four points are the centres of the pixels on that face.
    EXPECT_EQ(Seen(shot, {-0.25f, -0.25f, -0.25f}), kRed);
    EXPECT_EQ(Seen(shot, {0.25f, -0.25f, -0.25f}), kGreen);
    EXPECT_EQ(Seen(shot, {-0.25f, 0.25f, -0.25f}), kBlue);
    EXPECT_EQ(Seen(shot, {0.25f, 0.25f, -0.25f}), kBlack) << "the clear pixel is a hole";
}

}  // namespace
}  // namespace dl::gltest
