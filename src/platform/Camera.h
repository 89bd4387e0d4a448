#pragma once
// Camera and DirectionalLight: the components that say where the scene is
// seen from and how it is lit. The renderer reads them every frame (step 8,
// Scene.h); they do nothing themselves. Main thread only.
//
// Camera: a perspective camera at its object's position looking along its
// object's +z, y up (scale is ignored). Every active camera draws the whole
// scene, in increasing `depth` (tree order among equals): the first one
// clears the drawable to its clearColor, each later one clears only depth
// and draws over what is there.
//
// DirectionalLight: light that travels along its object's +z, in `color`
// times `intensity`, plus `ambient` light from everywhere, both times the
// surface's FACE_SHADES. The first active one in tree order lights the scene;
// with none, surfaces show their texture and colour unlit.

#include <glm/glm.hpp>

#include "platform/Color.h"
#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 100;
    Color clearColor{0.12f, 0.13f, 0.16f, 1.0f};
    int depth = 0;

    static void Describe(ClassBuilder<Camera>& c);

    // World to view space: x right, y up, z along the view (Transform.h axes).
    glm::mat4 ViewMatrix() const;
    // View to GL clip space for a drawable of width / height `aspect`. Values
    // that make no camera (a field of view outside 1..179 degrees, clip
    // planes not 0 < near < far) are brought into range.
    glm::mat4 ProjectionMatrix(float aspect) const;
};

class DirectionalLight : public Component {
public:
    Color color;
    float intensity = 0.7f;
    Color ambient{0.45f, 0.45f, 0.5f, 1.0f};

    static void Describe(ClassBuilder<DirectionalLight>& c);

    // The unit world direction the light travels in.
    glm::vec3 direction() const;
};

// The block faces' shading under a DirectionalLight, the share of the
// light a surface shows by the way its unit world normal n points: x along
// x (the sides), y looking up, z along z (front and back), w looking down;
// a turned surface takes n.x^2 x FACE_SHADES.x + n.z^2 x FACE_SHADES.z +
// n.y^2 x (FACE_SHADES.y or .w).
inline constexpr glm::vec4 FACE_SHADES{0.6f, 1.0f, 0.8f, 0.5f};

}  // namespace dl
