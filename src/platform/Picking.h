#pragma once
// Taps on 3D objects: a ray from the camera through a screen point, tested
// against every active BoxCollider; the nearest hit gets the tap.
// Main thread only.

#include <glm/glm.hpp>
#include <optional>

#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;
class Scene;
class SceneObject;
class Transform;

// A box in its object's own space that taps can hit.
class BoxCollider : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    static void Describe(ClassBuilder<BoxCollider>& c);
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The ray of a perspective camera at `camera` (looking along its +z, up its
// +y) with vertical field of view `fovDegrees` through `screen` (pixels,
// origin top-left) of a `viewport`-sized window.
Ray ScreenRay(const Transform& camera, float fovDegrees, glm::vec2 screen, glm::vec2 viewport);

// Distance along the ray to the box (center, size) of an object whose
// local-to-world matrix is `toWorld`, if the ray meets it in front.
std::optional<float> RayHitsBox(const Ray& ray, const glm::mat4& toWorld, glm::vec3 center,
                                glm::vec3 size);

// The object of the nearest active BoxCollider hit by `ray`, or null.
SceneObject* PickCollider(Scene& scene, const Ray& ray);

}  // namespace dl
