// Helper::Rotator and Helper::Floater, frame by frame.

#include <gtest/gtest.h>

#include "tests/platform/engine_fixture.h"
#include "ui/Floater.h"
#include "ui/Rotator.h"

namespace dl::test {
namespace {

using MotionHelpersTest = EngineTest;

// Each quarter-second frame turns 40 * 0.25 = 10 degrees, the first frame included, so four frames
// give 40 either way round. The scene is loaded anew for each case, so the transform must be
// looked up again inside the loop.
TEST_F(MotionHelpersTest, RotatorTurnsAboutItsOwnVerticalAxisBySpeedTimesFrameTime) {
    struct Case {
        bool clockwise;
        float expectedYaw;
    } cases[] = {{true, 40.0f}, {false, 320.0f}};  // -40 reads as 320
    for (const auto& c : cases) {
        Scene& s = Load(std::string(R"({"objects": [{"name": "Rig", "components": [
          {"class": "Rotator", "rotateSpeed": 40, "dirClockWise": )") +
                        (c.clockwise ? "true" : "false") + "}]}]}");
        Transform& t = s.Find("Rig")->transform();
        for (int i = 0; i < 4; ++i) Frame(0.25f);  // started in frame 1: 3 steps + first
        EXPECT_NEAR(t.eulerAngles().y, c.expectedYaw, 1e-3f) << c.clockwise;
    }
}

// The roll of 90 degrees points the object's up along -x. A quarter turn about that axis leaves up
// alone and swings forward to +y; about the world's vertical it would move up off the x axis and
// leave forward.y at 0.
TEST_F(MotionHelpersTest, RotatorTurnsAboutItsOwnAxisNotTheWorlds) {
    Scene& s = Load(R"({"objects": [{"name": "Rig", "euler": [0, 0, 90], "components": [
      {"class": "Rotator", "rotateSpeed": 90, "dirClockWise": true}]}]})");
    Transform& t = s.Find("Rig")->transform();
    Frame(1.0f);
    const glm::vec3 up = t.rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.x, -1.0f, 1e-4f);  // its own up stays where the roll put it
    const glm::vec3 forward = t.rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.y, 1.0f, 1e-4f);
}

TEST_F(MotionHelpersTest, RotatorWithZeroSpeedStandsStill) {
    // Starts at 30 degrees rather than 0, so a rotation reset to zero would be noticed too.
    Scene& s = Load(R"({"objects": [{"name": "Rig", "euler": [0, 30, 0], "components": [
      {"class": "Rotator", "rotateSpeed": 0}]}]})");
    for (int i = 0; i < 10; ++i) Frame(0.5f);
    EXPECT_NEAR(s.Find("Rig")->transform().eulerAngles().y, 30.0f, 1e-3f);
}

// Both lists are indexed by frame without a bounds check, so each needs at least as many entries
// as the frames count.
struct FloaterCase {
    const char* what;
    float speed, maxDistance, dt;
    int frames;
    std::vector<float> heights;  // after each frame
    std::vector<int> directions;
};

class FloaterSteps : public MotionHelpersTest, public ::testing::WithParamInterface<FloaterCase> {};

TEST_P(FloaterSteps, MovesWithinItsRangeAndTurnsInsteadOfCrossing) {
    const FloaterCase& c = GetParam();
    Scene& s = Load(R"({"objects": [{"name": "F", "position": [3, 2, -1], "components": [
      {"class": "Floater", "floatSpeed": )" + std::to_string(c.speed) + R"(, "maxDistance": )" +
                    std::to_string(c.maxDistance) + "}]}]}");
    SceneObject* f = s.Find("F");
    auto* floater = f->GetComponent<Helper::Floater>();
    // The range is already set by loading, before any frame: it starts at the object's own height
    // and extends upwards only.
    EXPECT_EQ(floater->bottomY, 2.0f);
    EXPECT_EQ(floater->topY, 2.0f + c.maxDistance);
    for (int i = 0; i < c.frames; ++i) {
        Frame(c.dt);
        const glm::vec3 p = f->transform().position();
        EXPECT_NEAR(p.y, c.heights[i], 1e-5f) << c.what << " frame " << i;
        EXPECT_EQ(floater->direction, c.directions[i]) << c.what << " frame " << i;
        EXPECT_EQ(p.x, 3.0f);
        EXPECT_EQ(p.z, -1.0f);
    }
}

constexpr int U = Helper::Floater::UP;
constexpr int D = Helper::Floater::DOWN;

// In the first row a step is 0.5 and the range runs from 2 to 3. Landing on 3.0 is allowed and
// keeps the direction; the third frame would reach 3.5, so it only turns and the height stays. The
// same happens at 2.0 on the way down. A step of 4 * 0.5 = 2 crosses either limit, so that row
// turns on every frame.
INSTANTIATE_TEST_SUITE_P(
    Table, FloaterSteps,
    ::testing::Values(
        FloaterCase{"rises, lands exactly on top, turns, sinks", 1.0f, 1.0f, 0.5f, 6,
                    {2.5f, 3.0f, 3.0f, 2.5f, 2.0f, 2.0f}, {U, U, D, D, D, U}},
        FloaterCase{"zero range alternates without moving", 1.0f, 0.0f, 0.5f, 4,
                    {2.0f, 2.0f, 2.0f, 2.0f}, {D, U, D, U}},
        FloaterCase{"a step larger than the range never moves", 4.0f, 1.0f, 0.5f, 3,
                    {2.0f, 2.0f, 2.0f}, {D, U, D}},
        FloaterCase{"zero speed keeps its height and direction", 0.0f, 1.0f, 0.5f, 3,
                    {2.0f, 2.0f, 2.0f}, {U, U, U}}));

TEST_F(MotionHelpersTest, FloaterRangeIsFixedAtCreationAndLeavesSidewaysMotionAlone) {
    Scene& s = Load(R"({"objects": [{"name": "F", "components": [
      {"class": "Floater", "floatSpeed": 1, "maxDistance": 1}]}]})");
    SceneObject* f = s.Find("F");
    auto* floater = f->GetComponent<Helper::Floater>();
    // Changed after loading, so it must not move topY, which stays at 1.
    floater->maxDistance = 10;
    Frame(0.5f);
    // Only x is changed, and the floater must keep it while it goes on setting the height: 0.5,
    // then 1, then a frame spent turning.
    f->transform().SetPosition({5, f->transform().position().y, 0});
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(floater->topY, 1.0f);
    EXPECT_EQ(floater->direction, Helper::Floater::DOWN);
    EXPECT_EQ(f->transform().position(), glm::vec3(5, 1, 0));
}

}  // namespace
}  // namespace dl::test
