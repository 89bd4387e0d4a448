#pragma once
// The tap picker of the program: a ray from each active camera (frontmost
// first, by depth) through the pointer, against the scene's box colliders.

#include <glm/glm.hpp>
#include <optional>

#include "platform/Engine.h"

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

private:
    glm::vec2 viewport_{540.0f, 960.0f};
};

}  // namespace dl
