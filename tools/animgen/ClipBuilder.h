#pragma once
// Writing a clip as a list of moments: At(t) picks the moment, then Turn()
// and Move() key bones there, in figure space (AnimationClip.h). Build()
// keys every channel that moves to rest at the start and at the end where
// the clip did not key it, so every move starts from and returns to rest.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/AnimationClip.h"

namespace animgen {

class ClipBuilder {
public:
    explicit ClipBuilder(float length, dl::Curve curve = dl::Curve::Smooth);

    ClipBuilder& At(float time);
    ClipBuilder& Turn(std::string_view bone, float x, float y, float z);
    ClipBuilder& Move(std::string_view bone, float x, float y, float z);
    ClipBuilder& Move(std::string_view bone, glm::vec3 offset);
    // The body turned to `euler` about `center` (figure space) instead of
    // the hips, then moved by `shift`: the hip offset that makes it so.
    ClipBuilder& TurnBodyAbout(glm::vec3 euler, glm::vec3 center,
                               glm::vec3 shift = glm::vec3(0.0f));
    // Keys every bone at this moment as it stands, with the body raised or
    // lowered so that the figure's lowest corner is `lift` above the ground:
    // tumbling and lying figures neither sink into the floor nor float.
    ClipBuilder& Ground(float lift = 0);

    float time() const { return time_; }
    dl::AnimationClip Build() const;

private:
    void Key(std::vector<dl::Keyframe>& keys, glm::vec3 value);

    dl::AnimationClip clip_;
    float time_ = 0;
};

// Rounds to hundredths, so the file holds the numbers the moves were
// written with rather than float noise.
float Round2(float v);

}  // namespace animgen
