/*
 * Maps between window points and the world through the scene's active cameras, which are collected
 * and sorted again on every call. Picking tries the cameras in turn, while the projections use the
 * front one alone. All of it depends on the viewport last set, which must match the window the
 * points belong to.
 */
#include "app/CameraPicker.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/Camera.h"
#include "platform/Picking.h"

namespace dl {

// Active cameras, the one drawn last (in front) first.
static std::vector<Camera*> FrontToBack(Scene& scene) {
    std::vector<Camera*> cameras;
    for (Component* c : scene.AllComponents()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (cam && cam->gameObject().activeInHierarchy()) cameras.push_back(cam);
    }
    // The stable sort keeps cameras of equal depth in scene order, so the choice between them does
    // not change from call to call.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    return cameras;
}

std::optional<glm::mat4> CameraPicker::FrontViewProjection(Scene& scene) const {
    const auto cameras = FrontToBack(scene);
    if (cameras.empty()) return std::nullopt;
    const Camera& cam = *cameras.front();
    // The floor of 1 on the height keeps the aspect ratio finite when the viewport has no height.
    return cam.ProjectionMatrix(viewport_.x / std::max(viewport_.y, 1.0f)) * cam.ViewMatrix();
}

std::optional<glm::vec2> CameraPicker::Project(const glm::mat4& viewProjection, glm::vec3 world) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // Dividing by a zero w is undefined, and a negative one would mirror a point behind the camera
    // into view.
    if (clip.w <= 0) return std::nullopt;
    const glm::vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    // The y axis flips because clip space points up and window pixels run down: in a 540x960
    // viewport, (0, 0) lands on (270, 480) and y = 1 on the top edge.
    return glm::vec2{(ndc.x + 1) * 0.5f * viewport_.x, (1 - ndc.y) * 0.5f * viewport_.y};
}

std::optional<glm::vec2> CameraPicker::ScreenPointOf(Scene& scene, glm::vec3 world) const {
    const auto viewProjection = FrontViewProjection(scene);
    if (!viewProjection) return std::nullopt;
    return Project(*viewProjection, world);
}

std::optional<ScreenRect> CameraPicker::ScreenRectOf(Scene& scene, const std::vector<glm::vec3>& world) const {
    const auto viewProjection = FrontViewProjection(scene);
    if (!viewProjection || world.empty()) return std::nullopt;
    // The bounds start inside out, so the first point sets both corners.
    ScreenRect bounds{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& p : world) {
        const auto point = Project(*viewProjection, p);
        if (!point) return std::nullopt;
        bounds.min = glm::min(bounds.min, *point);
        bounds.max = glm::max(bounds.max, *point);
    }
    return bounds;
}

SceneObject* CameraPicker::Pick(Scene& scene, glm::vec2 screen) {
    for (Camera* cam : FrontToBack(scene)) {
        const Ray ray = ScreenRay(cam->transform(), cam->fieldOfView, screen, viewport_);
        // The first camera with a hit wins, even if a later camera's ray would meet something
        // nearer.
        if (SceneObject* hit = PickCollider(scene, ray)) return hit;
    }
    return nullptr;
}

}  // namespace dl
