/*
 * Moves the camera by linear interpolation towards the offset target, leaving its rotation alone.
 */
#include "preview/Blue_CameraControll.h"

#include <algorithm>

#include "platform/ComponentClass.h"
#include "platform/SceneObject.h"

namespace dl {

void Blue_CameraControll::Describe(ClassBuilder<Blue_CameraControll>& c) {
    c.Field("new_Position", &Blue_CameraControll::new_Position)
        .Field("follow_Transform", &Blue_CameraControll::follow_Transform, FieldAccess::Code)
        .Field("own_Transform", &Blue_CameraControll::own_Transform, FieldAccess::Code)
        .Field("offset_Vector", &Blue_CameraControll::offset_Vector)
        .Field("smooth_speed", &Blue_CameraControll::smooth_speed);
}

void Blue_CameraControll::Started() {
    // new_Position is read only here; assigning another object later does not change the target
    // followed.
    follow_Transform = new_Position ? &new_Position->transform() : nullptr;
    own_Transform = &transform();
}

void Blue_CameraControll::Update() {
    if (!follow_Transform || !own_Transform) return;
    const glm::vec3 p = own_Transform->position();
    const glm::vec3 t = follow_Transform->position() + offset_Vector;
    // The clamp prevents overshooting: 0 holds the camera still, 1 puts it on the target at once.
    const float s = std::clamp(smooth_speed, 0.0f, 1.0f);
    // With p = 0, t = 10 and s = 0.25, successive frames give 2.5, then 4.375.
    own_Transform->SetPosition(p + (t - p) * s);
}

}  // namespace dl
