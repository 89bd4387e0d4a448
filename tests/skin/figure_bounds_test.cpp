// Where the figures' boxes are: a catalogue figure at rest in either arm
// model, and the reach of the clips it plays.

#include <gtest/gtest.h>

#include <vector>

#include "platform/AnimationClip.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"
#include "skin/FigureBounds.h"

#include "../support/SkinImages.h"
#include "../support/TestEngine.h"

namespace dl {
namespace {

// Measures figures by the corner points of their boxes and by the reach of their clips, and
// compares the extents with numbers worked out by hand. CornerBounds shrinks a point list to its
// enclosing box and throws on an empty list, because at(0) is checked; ExpectBoundsNear then
// compares one corner of that box, axis by axis. Placed figures are measured in scene units, the
// clips in figure pixels.
Bounds3 CornerBounds(const std::vector<glm::vec3>& corners) {
    Bounds3 b{corners.at(0), corners.at(0)};
    for (const glm::vec3& c : corners) {
        b.min = glm::min(b.min, c);
        b.max = glm::max(b.max, c);
    }
    return b;
}

void ExpectBoundsNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(FigureBounds, ACatalogueFigureAtRestIsItsArmModelsBoxesWhereItStands) {
    struct Case {
        const char* name;
        bool slim;
        // Half the body is 4 pixels wide and an arm adds 4, or 3 when slim. At 16 pixels to a unit
        // that is 0.5 or 0.4375.
        float halfWidth;  // scene units: the outer edges of the arms
    };
    for (const Case& c : {Case{"classic", false, 8 * FIGURE_PIXEL}, Case{"slim", true, 7 * FIGURE_PIXEL}}) {
        SCOPED_TRACE(c.name);
        testkit::TestEngine t;
        ASSERT_TRUE(t.LoadEmptyScene());
        auto placed = t.Instantiate("CatalogueFigure");
        ASSERT_TRUE(placed) << placed.error().message;
        // Away from the origin, so corners left in the figure's own space would fail: the classic
        // box must run from x 2.5 to 3.5.
        placed.value()->transform().SetPosition({3, 0, 1});
        PixelTexture skin = testkit::TaggedTexture(64, 64, 5);
        if (c.slim) testkit::MakeSlim(skin);
        auto* dude = placed.value()->GetComponent<CubeDude>();
        dude->LoadSkin(skin);
        const std::vector<glm::vec3> corners = FigureCorners(*dude);
        EXPECT_EQ(corners.size(), 48u) << "six boxes";
        const Bounds3 b = CornerBounds(corners);
        ExpectBoundsNear(b.min, {3 - c.halfWidth, 0, 1 - 0.25f});
        ExpectBoundsNear(b.max, {3 + c.halfWidth, 2, 1 + 0.25f});
    }
}

TEST(FigureBounds, ClipReachCoversTheTriggersClipsAndNoOthers) {
    AnimatorController controller;
    controller.idle = "Idle";
    AnimationClip idle;
    idle.loop = true;
    controller.clips["Idle"] = idle;
    AnimationClip jump;
    jump.curve = Curve::Linear;
    jump.bones["Body"].offset = {{0, {0, 0, 0}}, {0.5f, {0, 8, -10}}, {1, {0, 0, 0}}};
    AnimationClip fly;
    fly.bones["Body"].offset = {{0, {0, 30, 0}}};
    controller.clips["Jump"] = jump;
    controller.clips["Fly"] = fly;
    // Fly hangs on a bool, not a trigger. If it counted, its lift of 30 would raise the top from
    // 32.5 to 62.5.
    controller.bools["Fly"] = "Fly";

    const Bounds3 rest = ClipReach(controller, 0.25f, 0.5f);
    ExpectBoundsNear(rest.min, {-8.5f, -0.5f, -4.5f});
    ExpectBoundsNear(rest.max, {8.5f, 32.5f, 4.5f});

    // Once a trigger names Jump, its peak widens the box: 32.5 + 8 = 40.5 at the top and -4.5 - 10
    // = -14.5 in front. The other sides stay at rest.
    controller.triggers["Attack"] = "Jump";
    const Bounds3 reach = ClipReach(controller, 0.25f, 0.5f);
    ExpectBoundsNear(reach.min, {-8.5f, -0.5f, -14.5f});
    ExpectBoundsNear(reach.max, {8.5f, 40.5f, 4.5f});
}

TEST(FigureBounds, TheShowcaseIsItsSeventyTwoFacesAndTheSwordShown) {
    testkit::TestEngine t;
    ASSERT_TRUE(t.LoadEmptyScene());
    auto placed = t.Instantiate("ShowcaseFigure");
    ASSERT_TRUE(placed) << placed.error().message;
    const Character& figure = *placed.value()->GetComponent<Character>();
    SceneObject* swords = placed.value()->Find("Body/RightArm/SwordNode");
    ASSERT_NE(swords, nullptr);
    // Hides every sword so that the first measurement holds the body alone: 6 boxes with 6 faces
    // in 2 layers make 72.
    for (int i = 0; i < swords->childCount(); ++i) swords->GetChild(i)->SetActive(false);

    const std::vector<glm::vec3> faces = ShowcaseCorners(figure, t.resources());
    EXPECT_EQ(faces.size(), 72u * 4) << "every face of both layers, four corners each";
    const Bounds3 body = CornerBounds(faces);
    // The second layer's boxes, a quarter pixel out (half a pixel at the head).
    ExpectBoundsNear(body.min, glm::vec3{-8.25f, -0.25f, -4.5f} * FIGURE_PIXEL);
    ExpectBoundsNear(body.max, glm::vec3{8.25f, 32.5f, 4.5f} * FIGURE_PIXEL);

    swords->GetChild(0)->SetActive(true);
    const std::vector<glm::vec3> armed = ShowcaseCorners(figure, t.resources());
    ASSERT_GT(armed.size(), faces.size());
    const Bounds3 reach = CornerBounds(armed);
    EXPECT_LT(reach.min.z, body.min.z - 0.1f) << "the blade points forward, past the head";
}

}  // namespace
}  // namespace dl
