// Blue_CameraControll: a fixed fraction of the way per frame.

#include <gtest/gtest.h>

#include "preview/Blue_CameraControll.h"
#include "tests/platform/engine_fixture.h"

namespace dl::test {
namespace {

class CameraTrailTest : public EngineTest {
protected:
    // The camera starts at the origin and heads for the target plus the offset, (10, 0, 0) + (0,
    // 2, -4) = (10, 2, -4). Both tests take their expected positions from that goal.
    Scene& LoadWithSpeed(float speed) {
        return Load(R"({"objects": [
          {"name": "Target", "position": [10, 0, 0]},
          {"name": "Cam", "position": [0, 0, 0], "components": [
            {"class": "Blue_CameraControll", "new_Position": "Target", "offset_Vector": [0, 2, -4],
             "smooth_speed": )" + std::to_string(speed) + "}]}]}");
    }
};

TEST_F(CameraTrailTest, CoversTheFractionOfTheRemainingWayEachFrame) {
    Scene& s = LoadWithSpeed(0.5f);
    Frame(0.1f);
    // Half of the way to (10, 2, -4). The next frame covers half of what is left, so x goes from 5
    // to 7.5. Halves are exact in binary, which allows comparing without a tolerance.
    EXPECT_EQ(s.Find("Cam")->transform().position(), glm::vec3(5, 1, -2));
    Frame(3.0f);  // per frame, not per second
    EXPECT_EQ(s.Find("Cam")->transform().position(), glm::vec3(7.5f, 1.5f, -3));
    auto* c = s.Find("Cam")->GetComponent<Blue_CameraControll>();
    EXPECT_EQ(c->follow_Transform, &s.Find("Target")->transform());
    EXPECT_EQ(c->own_Transform, &s.Find("Cam")->transform());
}

TEST_F(CameraTrailTest, SpeedIsClampedToZeroAndOne) {
    // Unclamped, a speed of 5 would throw the camera to (50, 10, -20) in the first frame, and -2
    // would move it away from the goal. The second frame shows that it stays put once there.
    struct Case {
        float speed;
        glm::vec3 after;
    } cases[] = {{0.0f, {0, 0, 0}}, {-2.0f, {0, 0, 0}}, {1.0f, {10, 2, -4}}, {5.0f, {10, 2, -4}}};
    for (const auto& c : cases) {
        Scene& s = LoadWithSpeed(c.speed);
        Frame();
        Frame();
        EXPECT_EQ(s.Find("Cam")->transform().position(), c.after) << c.speed;
    }
}

}  // namespace
}  // namespace dl::test
