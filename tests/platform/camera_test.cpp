// Camera and DirectionalLight as scene components: their fields from a
// scene file, the camera's view and projection, the light's direction.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/SceneObject.h"

#include "tests/support/TestEngine.h"

namespace dl {
namespace {

class CameraScene : public ::testing::Test {
protected:
    // The camera and light of a scene of one object `O` with `transform`.
    void Load(const std::string& transform, const std::string& fields = "") {
        const std::string json = R"({"objects": [{"name": "O", )" + transform +
                                 R"(, "components": [{"class": "Camera")" + fields +
                                 R"(}, {"class": "DirectionalLight"}]}]})";
        auto st = t.LoadSceneJson("Cam", json);
        ASSERT_TRUE(st) << st.error().message;
        camera = t.scene().Find("O")->GetComponent<Camera>();
        light = t.scene().Find("O")->GetComponent<DirectionalLight>();
    }
    // Normalised device coordinates of `world` in a 9:16 drawable.
    glm::vec3 Ndc(glm::vec3 world) const {
        const glm::vec4 clip =
            camera->ProjectionMatrix(9.0f / 16.0f) * camera->ViewMatrix() * glm::vec4(world, 1);
        return glm::vec3(clip) / clip.w;
    }

    testkit::TestEngine t;
    Camera* camera = nullptr;
    DirectionalLight* light = nullptr;
};

TEST_F(CameraScene, FieldsComeFromTheScene) {
    Load(R"("position": [0, 0, 0])",
         R"(, "fieldOfView": 35, "nearClip": 0.5, "farClip": 40, "clearColor": [0.1, 0.2, 0.3], "depth": 3)");
    EXPECT_EQ(camera->fieldOfView, 35);
    EXPECT_EQ(camera->nearClip, 0.5f);
    EXPECT_EQ(camera->farClip, 40);
    EXPECT_EQ(camera->clearColor, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(camera->depth, 3);
}

TEST_F(CameraScene, LooksAlongItsObjectsZWithXToTheRightAndYUp) {
    Load(R"("position": [0, 1, -5])", R"(, "fieldOfView": 60, "nearClip": 1, "farClip": 21)");
    EXPECT_NEAR(glm::length(glm::vec2(Ndc({0, 1, 0}))), 0, 1e-5f);
    EXPECT_GT(Ndc({1, 1, 0}).x, 0);
    EXPECT_GT(Ndc({0, 2, 0}).y, 0);
    // The field of view is vertical: half of it up reaches the top edge.
    EXPECT_NEAR(Ndc({0, 1 + 5 * std::tan(glm::radians(30.0f)), 0}).y, 1, 1e-5f);
    // Depth runs from the near plane (-1) to the far one (+1).
    EXPECT_NEAR(Ndc({0, 1, -4}).z, -1, 1e-5f);
    EXPECT_NEAR(Ndc({0, 1, 16}).z, 1, 1e-4f);
}

TEST_F(CameraScene, FollowsItsObjectsTurnsAndIgnoresScale) {
    // Turned 90 degrees clockwise from above it looks along +x, and its
    // right is then -z.
    Load(R"("position": [0, 0, 0], "euler": [0, 90, 0], "scale": [3, 0.5, 2])");
    EXPECT_NEAR(glm::length(glm::vec2(Ndc({5, 0, 0}))), 0, 1e-5f);
    EXPECT_GT(Ndc({5, 0, -1}).x, 0);
    EXPECT_GT(Ndc({5, 1, 0}).y, 0);
    EXPECT_NEAR(Ndc({5, 5 * std::tan(glm::radians(30.0f)), 0}).y, 1, 1e-4f);
}

TEST_F(CameraScene, SettingsThatMakeNoCameraStillGiveAFiniteProjection) {
    Load(R"("position": [0, 0, 0])", R"(, "fieldOfView": 0, "nearClip": -1, "farClip": -5)");
    const glm::mat4 p = camera->ProjectionMatrix(0);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r])) << c << ", " << r;
    }
}

TEST_F(CameraScene, LightTravelsAlongItsObjectsZ) {
    Load(R"("euler": [90, 0, 0])");
    EXPECT_NEAR(glm::distance(light->direction(), glm::vec3(0, -1, 0)), 0, 1e-5f);
    Load(R"("euler": [0, 90, 0])");
    EXPECT_NEAR(glm::distance(light->direction(), glm::vec3(1, 0, 0)), 0, 1e-5f);
}

}  // namespace
}  // namespace dl
