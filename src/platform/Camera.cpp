/*
 * Turns the camera's transform and lens fields into view and projection matrices, and the light's
 * rotation into a direction. Nothing is cached, so a moved object or changed field shows in the
 * next call.
 */
#include "platform/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ComponentClass.h"
#include "platform/Transform.h"

namespace dl {

void Camera::Describe(ClassBuilder<Camera>& c) {
    c.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The pose maps camera space to world, so its inverse is the view: an unturned camera at z =
    // -10 sees the world origin at z = +10.
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearZ = std::max(nearClip, 1e-4f);
    // Depends on the near plane already raised above: with both planes 0, near becomes 0.0001 and
    // far lands just beyond it.
    const float farZ = std::max(farClip, nearZ * 1.001f);
    // Left-handed: view space looks along +z, as the world's axes do.
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearZ, farZ);
}

void DirectionalLight::Describe(ClassBuilder<DirectionalLight>& c) {
    c.Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambient", &DirectionalLight::ambient);
}

glm::vec3 DirectionalLight::direction() const {
    return glm::normalize(transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace dl
