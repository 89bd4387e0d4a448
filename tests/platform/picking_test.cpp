// Taps on 3D objects: screen rays and box colliders.

#include <gtest/gtest.h>

#include "platform/Picking.h"
#include "tests/platform/engine_fixture.h"

namespace dl::test {
namespace {

constexpr const char* kRow = R"({"objects": [
  {"name": "Cam", "position": [0, 1, -10]},
  {"name": "Near", "position": [0, 1, 0], "components": [{"class": "BoxCollider", "size": [1, 2, 1]}]},
  {"name": "Far", "position": [0, 1, 5], "scale": [4, 4, 4], "components": [{"class": "BoxCollider"}]},
  {"name": "Off", "active": false, "position": [0, 1, -5], "components": [{"class": "BoxCollider"}]},
  {"name": "Side", "position": [3, 1, 0], "euler": [0, 45, 0], "components": [{"class": "BoxCollider"}]}
]})";

TEST_F(EngineTest, ScreenRayGoesThroughTheCentreAlongTheCameraAxis) {
    Scene& s = Load(R"({"objects": [{"name": "Cam", "position": [1, 2, 3], "euler": [0, 90, 0]}]})");
    Ray r = ScreenRay(s.Find("Cam")->transform(), 60.0f, {270, 480}, {540, 960});
    EXPECT_EQ(r.origin, glm::vec3(1, 2, 3));
    EXPECT_NEAR(r.direction.x, 1.0f, 1e-5f);
    // The top edge of the screen is half the field of view up.
    Ray top = ScreenRay(s.Find("Cam")->transform(), 60.0f, {270, 0}, {540, 960});
    EXPECT_NEAR(std::asin(top.direction.y), glm::radians(30.0f), 1e-5f);
}

TEST_F(EngineTest, TheNearestActiveColliderGetsTheTap) {
    Scene& s = Load(kRow);
    const Transform& cam = s.Find("Cam")->transform();
    const glm::vec2 view{540, 960};
    EXPECT_EQ(PickCollider(s, ScreenRay(cam, 60.0f, {270, 480}, view)), s.Find("Near"));
    s.Find("Near")->SetActive(false);
    EXPECT_EQ(PickCollider(s, ScreenRay(cam, 60.0f, {270, 480}, view)), s.Find("Far"));
    // Straight up from the camera meets nothing.
    Ray up{cam.position(), {0, 1, 0}};
    EXPECT_EQ(PickCollider(s, up), nullptr);
    // Behind the camera does not count.
    Ray back{cam.position(), {0, 0, -1}};
    EXPECT_EQ(PickCollider(s, back), nullptr);
}

TEST_F(EngineTest, ColliderFollowsItsObjectsRotationAndScale) {
    Scene& s = Load(kRow);
    // A unit cube turned 45 degrees reaches sqrt(2)/2 along x.
    Ray sideways{{3.0f + 0.69f, 1, -10}, {0, 0, 1}};
    EXPECT_EQ(PickCollider(s, sideways), s.Find("Side"));
    Ray missing{{3.0f + 0.72f, 1, -10}, {0, 0, 1}};
    EXPECT_EQ(PickCollider(s, missing), nullptr);
    // The far cube is scaled by 4: its near face is 2 units in front of it.
    auto d = RayHitsBox({{0, 1, -10}, {0, 0, 1}}, s.Find("Far")->transform().LocalToWorldMatrix(),
                        {0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, 13.0f, 1e-4f);
}

}  // namespace
}  // namespace dl::test
