#pragma once
// The transform of a scene object: position, rotation and scale relative to
// its parent.
//
// World space: x right, y up, z forward (away from a default camera).
// Angles are degrees. Euler angles (x, y, z) mean: turn about z, then about x,
// then about y, each about the parent's axes. A positive angle about the
// vertical (y) turns the object clockwise seen from above: its forward axis
// goes from +z toward +x.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dl {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p) { localPosition_ = p; }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s) { localScale_ = s; }

    glm::vec3 position() const;
    void SetPosition(glm::vec3 world);
    glm::quat rotation() const;
    void SetRotation(glm::quat world);
    // World Euler angles, each in [0, 360).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);

    // Turns the object by `degrees` about its own axes (z, then x, then y).
    void Rotate(glm::vec3 degrees);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);

private:
    const Transform* parent() const;

    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace dl
