// Both figures drawn: the catalogue figure (one "CubeDude" mesh) and the
// showcase figure (72 face quads) wearing a tagged skin, classic or slim,
// seen from six sides. Unlit, every drawn pixel is one skin texel, and a tagged texel says
// where in the skin it came from, so each probe checks that a point of the
// body shows the texel the Minecraft layout puts there.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/SceneObject.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"

#include "tests/platform/gl/GlFixture.h"
#include "tests/support/SkinImages.h"

namespace dl::gltest {
namespace {

using testkit::ClearSecondLayer;
using testkit::Describe;
using testkit::FillBlock;
using testkit::MakeSlim;
using testkit::Tagged;
using testkit::TaggedTexture;

// Nearly orthographic views from 40 units away, centred on the figure's
// middle (y = 1), one camera per side, all inactive until a shot.
constexpr const char* kViews = R"(
  {"name": "Front", "active": false, "position": [0, 1, -40], "euler": [0, 0, 0],
   "components": [{"class": "Camera", "fieldOfView": 3.5, "nearClip": 1, "farClip": 100, "clearColor": [1, 1, 1]}]},
  {"name": "Back", "active": false, "position": [0, 1, 40], "euler": [0, 180, 0],
   "components": [{"class": "Camera", "fieldOfView": 3.5, "nearClip": 1, "farClip": 100, "clearColor": [1, 1, 1]}]},
  {"name": "Right", "active": false, "position": [-40, 1, 0], "euler": [0, 90, 0],
   "components": [{"class": "Camera", "fieldOfView": 3.5, "nearClip": 1, "farClip": 100, "clearColor": [1, 1, 1]}]},
  {"name": "Left", "active": false, "position": [40, 1, 0], "euler": [0, -90, 0],
   "components": [{"class": "Camera", "fieldOfView": 3.5, "nearClip": 1, "farClip": 100, "clearColor": [1, 1, 1]}]},
  {"name": "Top", "active": false, "position": [0, 41, 0], "euler": [90, 0, 0],
   "components": [{"class": "Camera", "fieldOfView": 3.5, "nearClip": 1, "farClip": 100, "clearColor": [1, 1, 1]}]},
  {"name": "Bottom", "active": false, "position": [0, -39, 0], "euler": [-90, 0, 0],
   "components": [{"class": "Camera", "fieldOfView": 3.5, "nearClip": 1, "farClip": 100, "clearColor": [1, 1, 1]}]}
)";

// A point of the body (figure pixels: feet at y = 0, facing -z, the figure's
// right at -x), the view it is seen from, and the texel it must show, in PNG
// terms (x from the left, y down from the top row), first layer.
struct Probe {
    const char* what;
    const char* view;
    glm::vec3 point;
    glm::ivec2 png;
};

// Worked out from the skin layout: a box w x h x d at texture origin (u, v)
// has right (u, v+d), front (u+d, v+d), left (u+d+w, v+d), back (u+2d+w,
// v+d), top (u+d, v) and bottom (u+d+w, v). Seen from outside, the sides
// read left to right as a viewer sees them; the top and the bottom both
// have their top row at the back and their left column at the figure's
// right, so that seen from below the bottom reads mirrored top to bottom.
constexpr Probe kProbes[] = {
    {"head front, figure's right top", "Front", {-3.5f, 31.5f, -4}, {8, 8}},
    {"head front, figure's left bottom", "Front", {3.5f, 24.5f, -4}, {15, 15}},
    {"body front, right top", "Front", {-3.5f, 23.5f, -2}, {20, 20}},
    {"body front, left bottom", "Front", {3.5f, 12.5f, -2}, {27, 31}},
    {"right arm front, outer top", "Front", {-7.5f, 23.5f, -2}, {44, 20}},
    {"left arm front, outer bottom", "Front", {7.5f, 12.5f, -2}, {39, 63}},
    {"right leg front, inner top", "Front", {-0.5f, 11.5f, -2}, {7, 20}},
    {"left leg front, outer bottom", "Front", {3.5f, 0.5f, -2}, {23, 63}},
    {"head back, figure's left top", "Back", {3.5f, 31.5f, 4}, {24, 8}},
    {"head back, figure's right bottom", "Back", {-3.5f, 24.5f, 4}, {31, 15}},
    {"body back, right top", "Back", {-3.5f, 23.5f, 2}, {39, 20}},
    {"right arm back, outer top", "Back", {-7.5f, 23.5f, 2}, {55, 20}},
    {"left leg back, outer top", "Back", {3.5f, 11.5f, 2}, {28, 52}},
    {"head right side, back top", "Right", {-4, 31.5f, 3.5f}, {0, 8}},
    {"head right side, front bottom", "Right", {-4, 24.5f, -3.5f}, {7, 15}},
    {"right arm outer side, back top", "Right", {-8, 23.5f, 1.5f}, {40, 20}},
    {"right arm outer side, front bottom", "Right", {-8, 12.5f, -1.5f}, {43, 31}},
    {"right leg outer side, front bottom", "Right", {-4, 0.5f, -1.5f}, {3, 31}},
    {"head left side, front top", "Left", {4, 31.5f, -3.5f}, {16, 8}},
    {"left arm outer side, front top", "Left", {8, 23.5f, -1.5f}, {40, 52}},
    {"left leg outer side, back bottom", "Left", {4, 0.5f, 1.5f}, {27, 63}},
    {"head top, right front", "Top", {-3.5f, 32, -3.5f}, {8, 7}},
    {"head top, left back", "Top", {3.5f, 32, 3.5f}, {15, 0}},
    {"right arm top, outer back", "Top", {-7.5f, 24, 1.5f}, {44, 16}},
    {"left arm top, outer front", "Top", {7.5f, 24, -1.5f}, {39, 51}},
    {"head bottom, right front", "Bottom", {-3.5f, 24, -3.5f}, {16, 7}},
    {"head bottom, left back", "Bottom", {3.5f, 24, 3.5f}, {23, 0}},
    {"right arm bottom, outer front", "Bottom", {-7.5f, 12, -1.5f}, {48, 19}},
    {"right leg bottom, outer front", "Bottom", {-3.5f, 0, -1.5f}, {8, 19}},
    {"left leg bottom, outer back", "Bottom", {3.5f, 0, 1.5f}, {27, 48}},
};

// A slim skin's arms, 3 pixels wide against the body (x -7..-4 and 4..7):
// a box w x h x d as above with w = 3, at the classic arms' origins.
constexpr Probe kSlimProbes[] = {
    {"right arm front, outer top", "Front", {-6.5f, 23.5f, -2}, {44, 20}},
    {"right arm front, inner bottom", "Front", {-4.5f, 12.5f, -2}, {46, 31}},
    {"left arm front, outer bottom", "Front", {6.5f, 12.5f, -2}, {38, 63}},
    {"right arm back, outer top", "Back", {-6.5f, 23.5f, 2}, {53, 20}},
    {"left arm back, outer bottom", "Back", {6.5f, 12.5f, 2}, {43, 63}},
    {"right arm outer side, back top", "Right", {-7, 23.5f, 1.5f}, {40, 20}},
    {"left arm outer side, front top", "Left", {7, 23.5f, -1.5f}, {39, 52}},
    {"left arm outer side, back bottom", "Left", {7, 12.5f, 1.5f}, {42, 63}},
    {"right arm top, outer back", "Top", {-6.5f, 24, 1.5f}, {44, 16}},
    {"left arm top, outer front", "Top", {6.5f, 24, -1.5f}, {38, 51}},
    {"right arm bottom, outer front", "Bottom", {-6.5f, 12, -1.5f}, {47, 19}},
    {"left arm bottom, outer back", "Bottom", {6.5f, 12, 1.5f}, {41, 48}},
};
// Where a classic arm's outer column is, a slim figure shows the background.
constexpr glm::vec3 kClassicOnly[] = {{-7.5f, 18, -2}, {7.5f, 18, -2}};

constexpr const char* kViewNames[] = {"Front", "Back", "Right", "Left", "Top", "Bottom"};

// The catalogue figure's controller, standing still at rest.
constexpr const char* kAtRest = R"({"idle": "Rest", "blend": 0,
    "clips": {"Rest": {"length": 1, "loop": true, "bones": {}}}})";

glm::vec3 World(glm::vec3 figurePixels) { return figurePixels / 16.0f; }

// The texel a tagged skin's pixel names, in PNG terms.
glm::ivec2 PngTexel(Color32 c) { return {c.r, 63 - c.g}; }

class FigureShots : public GlScene, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteController("Figure", kAtRest);
        const std::string json = std::string(R"({"objects": [)") + kViews +
                                 R"(, {"prefab": ")" + GetParam() + R"(", "name": "Figure"}]})";
        ASSERT_TRUE(Load(json));
        HideAllButBoxes("Figure");
    }

    void Wear(const PixelTexture& skin) {
        SceneObject& figure = *t.scene().Find("Figure");
        if (auto* dude = figure.GetComponent<CubeDude>()) {
            dude->LoadSkin(skin);
        } else {
            figure.GetComponent<Character>()->LoadSkin(std::make_shared<PixelTexture>(skin));
        }
    }

    PixelTexture Shot(const char* view) {
        SceneObject* camera = t.scene().Find(view);
        camera->SetActive(true);
        PixelTexture shot = Frame();
        camera->SetActive(false);
        return shot;
    }

    // Each probe of `view` sees the skin texel it names.
    void ExpectProbes(const PixelTexture& shot, const Camera& camera, std::string_view view,
                      std::span<const Probe> probes) {
        for (const Probe& p : probes) {
            if (std::string_view(p.view) != view) continue;
            const Color32 seen = At(shot, Pixel(camera, World(p.point)));
            EXPECT_EQ(seen.b, 1) << p.what << ": not the skin but " << Describe(seen);
            EXPECT_EQ(PngTexel(seen), p.png)
                << p.what << ": shows texel (" << PngTexel(seen).x << ", " << PngTexel(seen).y
                << ")";
        }
    }
};

TEST_P(FigureShots, EveryFaceShowsTheTexelsTheSkinLayoutPutsThere) {
    PixelTexture skin = TaggedTexture(64, 64, 1);
    ClearSecondLayer(skin);
    Wear(skin);
    for (const char* view : kViewNames) {
        const PixelTexture shot = Shot(view);
        const Camera& camera = CameraAt(view);
        ExpectProbes(shot, camera, view, kProbes);
    }
}

TEST_P(FigureShots, SlimArmsShowTheTexelsOfTheSlimLayout) {
    PixelTexture skin = TaggedTexture(64, 64, 1);
    ClearSecondLayer(skin);
    MakeSlim(skin);
    Wear(TaggedTexture(64, 64, 1));  // a classic skin first: the figure must change arms
    Wear(skin);
    for (const char* view : kViewNames) {
        const PixelTexture shot = Shot(view);
        const Camera& camera = CameraAt(view);
        ExpectProbes(shot, camera, view, kSlimProbes);
        if (std::string_view(view) != "Front") continue;
        for (glm::vec3 point : kClassicOnly) {
            const Color32 seen = At(shot, Pixel(camera, World(point)));
            EXPECT_EQ(seen, (Color32{255, 255, 255, 255}))
                << "beside the slim arm at x = " << point.x << ": " << Describe(seen);
        }
    }
}

// ---- The bottoms, marked edge by edge ----

// A box's bottom block in PNG terms (its top-left texel, width and depth)
// and where the box's bottom lies, in figure pixels.
struct MarkedBottom {
    const char* box;
    glm::ivec2 png;
    int width, depth;
    float right, left;  // x of the figure's right side (-x) and left side
    float front, back;  // z
    float y;
};

// The marks painted on each bottom block, and where the game puts them.
constexpr Color32 kTopRowMark = kRed;                  // at the back
constexpr Color32 kBottomRowMark = kGreen;             // at the front
constexpr Color32 kLeftColumnMark = kBlue;             // at the figure's right
constexpr Color32 kRightColumnMark{255, 255, 0, 255};  // at the figure's left
constexpr Color32 kInsideMark{128, 128, 128, 255};

// The body's bottom is hidden from below by the legs.
constexpr MarkedBottom kClassicBottoms[] = {
    {"head", {16, 0}, 8, 8, -4, 4, -4, 4, 24},
    {"right arm", {48, 16}, 4, 4, -8, -4, -2, 2, 12},
    {"left arm", {40, 48}, 4, 4, 4, 8, -2, 2, 12},
    {"right leg", {8, 16}, 4, 4, -4, 0, -2, 2, 0},
    {"left leg", {24, 48}, 4, 4, 0, 4, -2, 2, 0},
};
constexpr MarkedBottom kSlimBottoms[] = {
    kClassicBottoms[0],
    {"right arm", {47, 16}, 3, 4, -7, -4, -2, 2, 12},
    {"left arm", {39, 48}, 3, 4, 4, 7, -2, 2, 12},
    kClassicBottoms[3],
    kClassicBottoms[4],
};

// The block's top and bottom rows whole, its left and right columns between
// them, the rest inside.
void MarkBottom(PixelTexture& skin, const MarkedBottom& b) {
    for (int row = 0; row < b.depth; ++row) {
        for (int column = 0; column < b.width; ++column) {
            Color32 mark = kInsideMark;
            if (row == 0) {
                mark = kTopRowMark;
            } else if (row == b.depth - 1) {
                mark = kBottomRowMark;
            } else if (column == 0) {
                mark = kLeftColumnMark;
            } else if (column == b.width - 1) {
                mark = kRightColumnMark;
            }
            skin.SetPixel(b.png.x + column, 63 - (b.png.y + row), mark);
        }
    }
}

// Seen from below with the figure's front at the top of the picture (the
// "Bottom" view), the game's bottom has its block's top row at the back, the
// picture's lower edge, and its left column at the figure's right, the
// picture's left: the block mirrored top to bottom, unlike every other face.
TEST_P(FigureShots, BottomsSeenFromBelowHaveTheirTopRowAtTheBack) {
    for (const bool slim : {false, true}) {
        PixelTexture skin = TaggedTexture(64, 64, 1);
        ClearSecondLayer(skin);
        if (slim) MakeSlim(skin);
        const std::span<const MarkedBottom> bottoms =
            slim ? std::span<const MarkedBottom>(kSlimBottoms) : kClassicBottoms;
        for (const MarkedBottom& b : bottoms) MarkBottom(skin, b);
        Wear(skin);
        const PixelTexture shot = Shot("Bottom");
        const Camera& camera = CameraAt("Bottom");
        for (const MarkedBottom& b : bottoms) {
            const float middle = (b.right + b.left) * 0.5f;
            // A row in from the front: clear of the body, which hides the
            // middle of the head's bottom.
            const float across = b.front + 1.5f;
            const struct {
                const char* where;
                glm::vec3 point;
                Color32 mark;
            } edges[] = {
                {"back edge", {middle, b.y, b.back - 0.5f}, kTopRowMark},
                {"front edge", {middle, b.y, b.front + 0.5f}, kBottomRowMark},
                {"figure's right edge", {b.right + 0.5f, b.y, across}, kLeftColumnMark},
                {"figure's left edge", {b.left - 0.5f, b.y, across}, kRightColumnMark},
                {"inside", {middle, b.y, across}, kInsideMark},
            };
            for (const auto& e : edges) {
                const Color32 seen = At(shot, Pixel(camera, World(e.point)));
                EXPECT_EQ(seen, e.mark) << (slim ? "slim " : "classic ") << b.box << " bottom, "
                                        << e.where << ": " << Describe(seen);
            }
        }
    }
}

TEST_P(FigureShots, ClearSecondLayerPixelsShowTheFirstLayer) {
    // The hat's front (second layer, PNG (40, 8) to (48, 16)) covers the
    // figure's right half of the face and is clear over its left half.
    PixelTexture skin = TaggedTexture(64, 64, 1);
    ClearSecondLayer(skin);
    for (int y = 48; y < 56; ++y) {
        for (int x = 40; x < 44; ++x) skin.SetPixel(x, y, Tagged(x, y, 2));
    }
    Wear(skin);
    const PixelTexture shot = Shot("Front");
    const Camera& camera = CameraAt("Front");

    const Color32 hat = At(shot, Pixel(camera, World({-2.5f, 28, -4.6f})));
    EXPECT_EQ(hat.b, 2) << "the hat's opaque half shows " << Describe(hat);
    const Color32 face = At(shot, Pixel(camera, World({2.5f, 28, -4.6f})));
    EXPECT_EQ(face.b, 1) << "through the hat's clear half: " << Describe(face);
    EXPECT_EQ(PngTexel(face), glm::ivec2(14, 12)) << "the first-layer face beneath";
}

INSTANTIATE_TEST_SUITE_P(BothFigures, FigureShots,
                         ::testing::Values("CatalogueFigure", "ShowcaseFigure"));

// ---- The two figures side by side ----

TEST_F(GlScene, CatalogueAndShowcaseFiguresLookTheSameFromEverySide) {
    WriteController("Figure", kAtRest);
    const std::string json = std::string(R"({"objects": [)") + kViews +
                             R"(, {"prefab": "CatalogueFigure", "name": "Dude"},
                                  {"prefab": "ShowcaseFigure", "name": "Showcase"}]})";
    ASSERT_TRUE(Load(json));
    HideAllButBoxes("Showcase");
    PixelTexture classic = TaggedTexture(64, 64, 1);
    ClearSecondLayer(classic);
    PixelTexture slim = classic;
    MakeSlim(slim);

    for (const PixelTexture* skin : {&classic, &slim}) {
        const char* arms = skin == &slim ? "slim" : "classic";
        t.scene().Find("Dude")->GetComponent<CubeDude>()->LoadSkin(*skin);
        t.scene().Find("Showcase")->GetComponent<Character>()->LoadSkin(
            std::make_shared<PixelTexture>(*skin));
        for (const char* view : kViewNames) {
            PixelTexture shots[2];
            for (int i = 0; i < 2; ++i) {
                t.scene().Find("Dude")->SetActive(i == 0);
                t.scene().Find("Showcase")->SetActive(i == 1);
                t.scene().Find(view)->SetActive(true);
                shots[i] = Frame();
                t.scene().Find(view)->SetActive(false);
            }
            // Multisampled edges mix a texel with what is behind it, by
            // coverage that may differ between the two meshes: only whole
            // texels and the background are compared.
            auto whole = [](Color32 c) { return c.b == 1 || c == kWhite; };
            int figure = 0, differ = 0;
            for (std::size_t p = 0; p < shots[0].pixels().size(); ++p) {
                const Color32 a = shots[0].pixels()[p], b = shots[1].pixels()[p];
                if (a.b == 1 || b.b == 1) ++figure;
                if (whole(a) && whole(b) && a != b) ++differ;
            }
            EXPECT_GT(figure, 1000) << arms << ", " << view;
            // Edges may rasterise a pixel apart; faces may not differ.
            EXPECT_LT(differ, figure / 50)
                << arms << ", " << view << ": " << differ << " of " << figure << " differ";
        }
    }
}

// ---- Posed by an Animator ----

TEST_F(GlScene, AnimatorPosesTheCatalogueFiguresBones) {
    // The figure's controller: an idle clip holding the right arm straight
    // forward.
    WriteController("Figure", R"({"idle": "Hold", "blend": 0,
        "clips": {"Hold": {"length": 1, "loop": true, "curve": "linear",
                           "bones": {"RightArm": {"euler": [[0, 90, 0, 0], [1, 90, 0, 0]]}}}}})");
    const std::string json = std::string(R"({"objects": [)") + kViews +
                             R"(, {"prefab": "CatalogueFigure", "name": "Figure"}]})";
    ASSERT_TRUE(Load(json));
    PixelTexture skin = TaggedTexture(64, 64, 1);
    ClearSecondLayer(skin);
    t.scene().Find("Figure")->GetComponent<CubeDude>()->LoadSkin(skin);

    t.scene().Find("Front")->SetActive(true);
    const PixelTexture shot = Frame();
    const Camera& camera = CameraAt("Front");
    ASSERT_TRUE(t.logLines().empty()) << t.logLines().front();

    // Held forward, the arm shows its hand end (the bottom face) to the
    // camera at shoulder height, and no longer hangs by the body.
    const Color32 hand = At(shot, Pixel(camera, World({-6.5f, 21.5f, -10})));
    EXPECT_EQ(hand.b, 1) << Describe(hand);
    EXPECT_EQ(PngTexel(hand), glm::ivec2(49, 17)) << "texel of the right arm's bottom";
    const Color32 below = At(shot, Pixel(camera, World({-6, 14, -2})));
    EXPECT_EQ(below, (Color32{255, 255, 255, 255})) << "where the arm hung: " << Describe(below);
}

// ---- Many figures in one draw ----

TEST_F(GlScene, FiguresDrawnTogetherEachShowTheirOwnSkinPoseAndPlace) {
    // "Held" holds its right arm forward; "Still" stands at rest, smaller and
    // turned, with the same mesh, so both are one instanced draw.
    WriteController("Figure", R"({"idle": "Hold", "blend": 0,
        "clips": {"Hold": {"length": 1, "loop": true, "curve": "linear",
                           "bones": {"RightArm": {"euler": [[0, 90, 0, 0], [1, 90, 0, 0]]}}}}})");
    WriteController("Still", kAtRest);
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Wide", "position": [0, 1, -12],
       "components": [{"class": "Camera", "fieldOfView": 25, "clearColor": [1, 1, 1]}]},
      {"prefab": "CatalogueFigure", "name": "Held", "position": [-1, 0, 0]},
      {"prefab": "CatalogueFigure", "name": "Still", "position": [1, 0.5, 0],
       "euler": [0, 30, 0], "scale": [0.75, 0.75, 0.75],
       "overrides": {"#Animator.controller": "Still"}}]})"));
    auto wear = [&](const char* figure, std::uint8_t tag) {
        PixelTexture skin = TaggedTexture(64, 64, tag);
        ClearSecondLayer(skin);
        t.scene().Find(figure)->GetComponent<CubeDude>()->LoadSkin(skin);
    };
    // A point of a figure's body (figure pixels) as the camera sees it.
    auto seen = [&](const PixelTexture& shot, const char* figure, glm::vec3 point) {
        const glm::mat4 toWorld = t.scene().Find(figure)->transform().LocalMatrix();
        return At(shot, Pixel(CameraAt("Wide"), glm::vec3(toWorld * glm::vec4(World(point), 1))));
    };
    struct Spot {
        const char* what;
        glm::vec3 point;
        glm::ivec2 png;
    };
    const Spot spots[] = {
        {"head front", {-2.5f, 29.5f, -4}, {9, 10}},
        {"body front", {2.5f, 14.5f, -2}, {26, 29}},
    };
    const glm::vec3 hangingArm{-6, 14, -2};

    wear("Held", 1);
    // The second skin goes on one figure only: the other keeps its own.
    for (const std::uint8_t stillTag : {2, 3}) {
        wear("Still", stillTag);
        const PixelTexture shot = Frame();
        ASSERT_TRUE(t.logLines().empty()) << t.logLines().front();
        EXPECT_EQ(renderer->drawCalls(), 1);
        for (const auto& [figure, tag] : {std::pair{"Held", std::uint8_t{1}}, std::pair{"Still", stillTag}}) {
            for (const Spot& spot : spots) {
                const Color32 c = seen(shot, figure, spot.point);
                EXPECT_EQ(c.b, tag) << figure << ", " << spot.what << ": " << Describe(c);
                EXPECT_EQ(PngTexel(c), spot.png) << figure << ", " << spot.what;
            }
        }
        EXPECT_EQ(seen(shot, "Held", hangingArm), kWhite) << "the held arm is raised";
        EXPECT_EQ(seen(shot, "Still", hangingArm).b, stillTag) << "the still arm hangs";
    }
}

}  // namespace
}  // namespace dl::gltest
