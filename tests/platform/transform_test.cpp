// Transforms: world space, y up, degrees, clockwise yaw seen from above.

#include <gtest/gtest.h>

#include "tests/platform/engine_fixture.h"

namespace dl::test {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(EngineTest, PositiveYawTurnsClockwiseSeenFromAbove) {
    Scene& s = Load(R"({"objects": [{"name": "P", "euler": [0, 90, 0],
      "children": [{"name": "K", "position": [0, 0, 1]}]}]})");
    // Forward (+z) turns toward +x (east when +z is north): clockwise from above.
    ExpectNear(s.Find("P/K")->transform().position(), {1, 0, 0});
}

TEST_F(EngineTest, WorldPositionAndEulerComposeThroughParents) {
    Scene& s = Load(R"({"objects": [{"name": "P", "position": [10, 0, 0], "euler": [0, 90, 0], "scale": [2, 2, 2],
      "children": [{"name": "K", "position": [0, 1, 1], "euler": [0, 45, 0]}]}]})");
    Transform& k = s.Find("P/K")->transform();
    ExpectNear(k.position(), {12, 2, 0});
    ExpectNear(k.eulerAngles(), {0, 135, 0});
    k.SetPosition({0, 0, 0});
    ExpectNear(k.position(), {0, 0, 0});
    k.SetEulerAngles({0, 10, 0});
    ExpectNear(k.eulerAngles(), {0, 10, 0});
    ExpectNear(k.localEulerAngles(), {0, 280, 0});
}

TEST_F(EngineTest, EulerAnglesRoundTripInRange) {
    struct Case {
        glm::vec3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, -45, 0}, {0, 315, 0}},   {{0, 360, 0}, {0, 0, 0}},
        {{0, 405, 0}, {0, 45, 0}},    {{30, 40, 50}, {30, 40, 50}}, {{-20, 0, 10}, {340, 0, 10}},
    };
    for (const auto& c : cases) {
        ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(c.in)), c.out);
    }
}

TEST_F(EngineTest, RotateTurnsAboutTheObjectsOwnAxes) {
    Scene& s = Load(R"({"objects": [{"name": "A", "euler": [0, 0, 90]}]})");
    Transform& a = s.Find("A")->transform();
    // Rolled 90 degrees, its own y axis points along world -x: a turn about
    // it keeps that axis and swings the forward axis up.
    a.Rotate({0, 30, 0});
    glm::vec3 up = a.rotation() * glm::vec3(0, 1, 0);
    ExpectNear(up, {-1, 0, 0});
    glm::vec3 fwd = a.rotation() * glm::vec3(0, 0, 1);
    ExpectNear(fwd, {0, 0.5f, std::sqrt(3.0f) / 2});

    Scene& s2 = Load(R"({"objects": [{"name": "B", "euler": [0, 10, 0]}]})", "Two");
    Transform& b = s2.Find("B")->transform();
    for (int i = 0; i < 36; ++i) b.Rotate({0, 10, 0});
    ExpectNear(b.eulerAngles(), {0, 10, 0});
}

}  // namespace
}  // namespace dl::test
