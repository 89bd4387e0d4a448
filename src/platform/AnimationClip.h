#pragma once
// Keyframed clips of a block figure's bones, and the controller file that
// names them: assets/animations/<controller>.json, read by the Animator and
// written by tools/animgen.
//
// Figure space: units are figure pixels (a skin texel; the figure stands 32
// pixels tall, so one pixel is 1/16 of a scene unit at scale 1, FIGURE_PIXEL,
// and is the mesh unit of the showcase body). The origin is between the
// feet, y is up, the figure looks toward -z and its right side is toward -x.
//
// A bone's pose is a rotation (Euler degrees with the meaning Transform
// gives them) about the bone's joint, and an offset, both relative to its
// rest pose. "Body" carries the whole figure: it turns about the hips and
// its offset moves everything. The other bones turn about their joints and
// then follow the body. With those axes, a positive x angle swings a
// hanging arm or leg forward, tips the head back and leans the body
// backward; a positive y angle turns toward the figure's right; a positive
// z angle swings a hanging limb toward the figure's left and leans the body
// toward its right.
//
// File:
//   { "idle": "Idle", "blend": 0.15,
//     "clips": { "Idle": { "length": 2.0, "loop": true, "curve": "smooth",
//                          "bones": { "Head": { "euler":  [[t, x, y, z], ...],
//                                               "offset": [[t, x, y, z], ...] },
//                                     ... } },
//                ... },
//     "triggers": { "Attack_01": "Attack_01", ... },   trigger -> clip
//     "bools":    { "Dash": "Dash", ... } }            parameter -> clip
// "blend" is the cross-fade, in seconds, from the pose a clip interrupts;
// "curve" is "linear" or "smooth" (eased in and out between keys); keys are
// in time order within [0, length]; a bone without keys stays at rest.
// Data only: any thread.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Result.h"

namespace dl {

// Scene units per figure pixel, at scale 1.
inline constexpr float FIGURE_PIXEL = 1.0f / 16.0f;

inline constexpr std::array<std::string_view, 6> FIGURE_BONES{
    "Head", "Body", "RightArm", "LeftArm", "RightLeg", "LeftLeg",
};

// Index into FIGURE_BONES, or -1.
int FigureBoneIndex(std::string_view bone);

// Where each bone turns, in figure pixels: the neck, the hips (for "Body"),
// the shoulders and the hip joints. (0, 0, 0) for unknown names.
glm::vec3 BoneJoint(std::string_view bone);

struct BonePose {
    glm::vec3 euler{0.0f};
    glm::vec3 offset{0.0f};
    friend bool operator==(const BonePose&, const BonePose&) = default;
};

// The matrix that takes `bone`'s rest geometry (figure space) to its posed
// place, given its own pose and the body's: the body's matrix for "Body",
// else the body's matrix after the bone's own turn about its joint.
glm::mat4 BonePoseMatrix(std::string_view bone, const BonePose& pose, const BonePose& body);

struct Keyframe {
    float time = 0;
    glm::vec3 value{0.0f};
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

struct BoneTrack {
    std::vector<Keyframe> euler;
    std::vector<Keyframe> offset;
    friend bool operator==(const BoneTrack&, const BoneTrack&) = default;
};

enum class Curve { Linear, Smooth };

struct AnimationClip {
    float length = 1;
    bool loop = false;
    Curve curve = Curve::Smooth;
    std::map<std::string, BoneTrack, std::less<>> bones;

    // `bone`'s pose `time` seconds into the clip: a looping clip wraps the
    // time, others hold their first and last keys outside [0, length].
    BonePose Sample(std::string_view bone, float time) const;
    friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

struct AnimatorController {
    std::string idle;
    float blend = 0;
    std::map<std::string, AnimationClip, std::less<>> clips;
    std::map<std::string, std::string, std::less<>> triggers;
    std::map<std::string, std::string, std::less<>> bools;

    // Null when there is no clip `name`.
    const AnimationClip* Find(std::string_view name) const;
    friend bool operator==(const AnimatorController&, const AnimatorController&) = default;
};

// Every fault (bad JSON, unknown bone, a trigger naming no clip, keys out
// of order, a missing or non-looping idle, ...) is one Error naming the
// clip and bone.
Result<AnimatorController> ParseAnimatorController(std::string_view json);
Result<AnimatorController> LoadAnimatorController(const std::filesystem::path& file);
// The file text ParseAnimatorController reads back as `controller`.
std::string SerializeAnimatorController(const AnimatorController& controller);

}  // namespace dl
