#pragma once
// Animator: plays keyframed clips of bone rotations and offsets on the
// figure it sits on.
//
// - Clips and their parameters come from assets/animations/<controller>.json
//   (format, units and axes in AnimationClip.h), read when the component is
//   created. A missing or faulty file is one log line; the animator then
//   stays at rest and ignores every call.
// - An idle clip loops when nothing else plays.
// - SetTrigger(name) plays the trigger's clip once from its start, cutting
//   off whatever played, then returns to idle.
// - SetBool(name, true) plays that parameter's clip once; when the clip
//   ends, or another clip cuts it off, the controller sets the parameter
//   back to false. Setting it true again while it is true is ignored (the
//   clip plays on). SetBool(name, false) while its clip plays stops it and
//   returns to idle.
// - A trigger or parameter the controller does not have is one log line per
//   call and changes nothing.
// - Requests take effect in the next Update(), the last one of a frame
//   winning; Update() then advances the clip by the frame's deltaTime, so
//   currentClip() is "" before the first update.
// - A new clip fades in over the controller's blend time from the pose it
//   interrupted.
// - Pose(bone) is the bone's current rotation (Euler degrees, as Transform)
//   and offset (figure pixels) relative to its rest pose; unknown bones are
//   at rest. Bones of a figure: "Head", "Body", "RightArm", "LeftArm",
//   "RightLeg", "LeftLeg". BoneMatrix(bone) is the same pose as a matrix on
//   the bone's rest geometry in figure space, the body's motion included.
// - Main thread only.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/AnimationClip.h"
#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;

class Animator : public Component {
public:
    std::string controller;  // set in the scene

    static void Describe(ClassBuilder<Animator>& c);

    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // The clip playing now ("" before the first update).
    const std::string& currentClip() const { return clipName_; }
    // Seconds into the current clip (wrapped for the idle loop).
    float clipTime() const { return time_; }
    BonePose Pose(std::string_view bone) const;
    glm::mat4 BoneMatrix(std::string_view bone) const;

    // Whether the controller file was read.
    bool loaded() const { return static_cast<bool>(data_); }
    // The controller file's clips; null until it was read.
    const AnimatorController* controllerData() const { return data_.get(); }
    // For automation dumps: the triggers set since the last call, in order
    // (unknown ones included), and every parameter with its value.
    std::vector<std::string> TakeTriggers();
    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }

protected:
    void Created() override;
    void Update() override;

private:
    struct Play {
        std::string clip;
        std::string parameter;  // "" for a trigger or idle
    };
    void Warn(const std::string& message) const;
    void Queue(Play play);
    void Switch(const Play& play);
    void EvaluatePoses();

    std::shared_ptr<const AnimatorController> data_;
    std::map<std::string, bool, std::less<>> bools_;
    std::vector<std::string> triggersTaken_;
    std::optional<Play> pending_;
    const AnimationClip* clip_ = nullptr;
    std::string clipName_;
    std::string clipParameter_;  // the parameter whose clip plays, or ""
    float time_ = 0;
    float fadeTime_ = 0;  // seconds since the current clip began, for the blend
    std::array<BonePose, FIGURE_BONES.size()> from_{};
    std::array<BonePose, FIGURE_BONES.size()> poses_{};
};

}  // namespace dl
