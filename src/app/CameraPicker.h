#pragma once
// The tap picker of the program: a ray from each active camera (frontmost
// first, by depth) through the pointer, against the scene's box colliders.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/UiRect.h"

namespace dl {

class CameraPicker : public TapPicker {
public:
    // The window size in window pixels, the units of the pointer.
    void SetViewport(glm::vec2 size) { viewport_ = size; }
    SceneObject* Pick(Scene& scene, glm::vec2 screen) override;
    // Where `world` appears in the window (window pixels, origin top-left)
    // through the frontmost active camera; nothing when there is no camera
    // or the point is behind it.
    std::optional<glm::vec2> ScreenPointOf(Scene& scene, glm::vec3 world) const;
    // The window rectangle that holds every point of `world` as that camera
    // shows it; nothing when there is no camera, no point, or a point is
    // behind it.
    std::optional<ScreenRect> ScreenRectOf(Scene& scene, const std::vector<glm::vec3>& world) const;

private:
    std::optional<glm::mat4> FrontViewProjection(Scene& scene) const;
    std::optional<glm::vec2> Project(const glm::mat4& viewProjection, glm::vec3 world) const;

    glm::vec2 viewport_{540.0f, 960.0f};
};

}  // namespace dl
