#pragma once
// Animator: plays keyframed clips of bone rotations and offsets on the
// figure it sits on. (Contract; the implementation lands with the animation
// data.)
//
// - Clips and their parameters come from assets/animations/<controller>.json.
// - An idle clip loops when nothing else plays.
// - SetTrigger(name) plays the trigger's clip once, then returns to idle.
// - SetBool(name, true) plays that parameter's clip once; when the clip
//   ends the controller sets the parameter back to false.
// - Pose(bone) is the bone's current rotation (Euler degrees, as Transform)
//   and offset (in mesh units) relative to its rest pose; unknown bones are
//   at rest. Bones of a figure: "Head", "Body", "RightArm", "LeftArm",
//   "RightLeg", "LeftLeg".
// - Advances in Update() by the frame's deltaTime. Main thread only.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace dl {

struct BonePose {
    glm::vec3 euler{0.0f};
    glm::vec3 offset{0.0f};
};

class Animator : public Component {
public:
    std::string controller;  // set in the scene

    static void Describe(ClassBuilder<Animator>& c);

    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // The clip playing now ("" before the first update).
    const std::string& currentClip() const;
    BonePose Pose(std::string_view bone) const;
};

}  // namespace dl
