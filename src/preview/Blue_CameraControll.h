#pragma once
// Blue_CameraControll keeps the camera it sits on trailing a target: every
// frame it covers smooth_speed (clamped to 0..1) of the way from where it is
// to the target's position plus offset_Vector. The step is a fraction per
// frame, not per second. The transforms are looked up when the component
// starts. Main thread only.

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;
class SceneObject;
class Transform;

class Blue_CameraControll : public Component {
public:
    SceneObject* new_Position = nullptr;
    Transform* follow_Transform = nullptr;
    Transform* own_Transform = nullptr;
    glm::vec3 offset_Vector{0.0f};
    float smooth_speed = 0;

    static void Describe(ClassBuilder<Blue_CameraControll>& c);

protected:
    void Started() override;
    void Update() override;
};

}  // namespace dl
