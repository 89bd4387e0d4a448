/*
 * Converts between an object's local and world placement by recursing up its chain of parents.
 * Only local position, rotation and scale are stored: world reads combine them with the parent's
 * world values, and world writes undo the parent's before storing. Nothing is cached, so a moved
 * parent shows in the next read.
 */
#include "platform/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "platform/SceneObject.h"

namespace dl {

const Transform* Transform::parent() const {
    const SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::EulerToQuat(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, giving z, x, y. QuatToEuler extracts in the matching YXZ
    // order; changing one alone would break the round trip.
    return glm::normalize(qy * qx * qz);
}

static float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (w < 0) w += 360.0f;
    // Values that round to 360 read as 0.
    if (w >= 360.0f - 1e-4f) w = 0;
    return w;
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 d) { localRotation_ = EulerToQuat(d); }

glm::mat4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved, so scale never stretches the object's own
    // offset.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* p = parent();
    return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    return glm::vec3(p->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = parent();
    // Parent at (10, 0, 0) with scale 2: world (14, 0, 0) is stored as (2, 0, 0). The inverse
    // exists only if no ancestor has a zero scale component.
    localPosition_ = p ? glm::vec3(glm::inverse(p->LocalToWorldMatrix()) * glm::vec4(world, 1.0f))
                       : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(glm::quat world) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 d) { SetRotation(EulerToQuat(d)); }

// Multiplying on the right turns about the object's own axes; normalizing stops rounding errors
// from building up over repeated turns.
void Transform::Rotate(glm::vec3 d) { localRotation_ = glm::normalize(localRotation_ * EulerToQuat(d)); }

}  // namespace dl
