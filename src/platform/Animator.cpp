/*
 * Plays one clip at a time and blends each new one in from the pose the figure last held.
 * SetTrigger and SetBool leave a request with Queue; the next Update passes it to Switch, advances
 * both clocks and has EvaluatePoses fill poses_, which Pose and BoneMatrix read. A parameter is
 * true only while its clip waits or plays, so Queue and Switch set it back to false when that clip
 * loses its place.
 */
#include "platform/Animator.h"

#include <cmath>
#include <utility>

#include "platform/ComponentClass.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/ResourceStore.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace dl {

void Animator::Describe(ClassBuilder<Animator>& c) {
    c.Field("controller", &Animator::controller)
        .Field("clip", &Animator::clipName_, FieldAccess::Code);
}

void Animator::Warn(const std::string& message) const {
    services().log.Write("animator " + gameObject().Path() + ": " + message);
}

void Animator::Created() {
    if (controller.empty()) {
        Warn("no controller set");
        return;
    }
    auto loaded = services().resources.LoadAnimatorController(controller);
    if (!loaded) {
        Warn(loaded.error().message);
        return;
    }
    data_ = std::move(loaded.value());
    // These keys are the only parameters SetBool accepts, so its later lookup of the same name in
    // data_->bools cannot miss.
    for (const auto& [name, clip] : data_->bools) bools_.emplace(name, false);
}

void Animator::SetTrigger(const std::string& name) {
    // Recorded ahead of both checks, so TakeTriggers reports the name even when no controller is
    // loaded.
    triggersTaken_.push_back(name);
    if (!data_) return;
    auto it = data_->triggers.find(name);
    if (it == data_->triggers.end()) {
        Warn("no trigger '" + name + "'");
        return;
    }
    Queue({it->second, ""});
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!data_) return;
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        Warn("no parameter '" + name + "'");
        return;
    }
    if (it->second == value) return;
    it->second = value;
    if (value) {
        Queue({data_->bools.find(name)->second, name});
        return;
    }
    if (pending_ && pending_->parameter == name) pending_.reset();
    if (clipParameter_ == name) {
        // Cleared at once: if the parameter is set true again before the next Update, Switch then
        // finds no old parameter to reset and the new true survives.
        clipParameter_.clear();
        // A request already waiting will cut the clip off by itself, so idle must not replace it.
        if (!pending_) pending_ = Play{data_->idle, ""};
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

std::vector<std::string> Animator::TakeTriggers() { return std::exchange(triggersTaken_, {}); }

void Animator::Queue(Play play) {
    // A parameter whose clip never got to start has lost its turn.
    if (pending_ && !pending_->parameter.empty() && pending_->parameter != play.parameter) {
        bools_[pending_->parameter] = false;
    }
    pending_ = std::move(play);
}

// Angles in [-180, 180), so that fading out of a full turn does not spin
// the figure back through it.
static glm::vec3 WrapDegrees(glm::vec3 d) { return d - 360.0f * glm::floor((d + 180.0f) / 360.0f); }

void Animator::Switch(const Play& play) {
    if (!clipParameter_.empty() && clipParameter_ != play.parameter) bools_[clipParameter_] = false;
    // The fade starts from the poses as last evaluated, even if those were themselves halfway
    // through a fade.
    for (std::size_t i = 0; i < poses_.size(); ++i) {
        from_[i] = {WrapDegrees(poses_[i].euler), poses_[i].offset};
    }
    clip_ = data_->Find(play.clip);
    clipName_ = play.clip;
    clipParameter_ = play.parameter;
    time_ = 0;
    fadeTime_ = 0;
}

void Animator::Update() {
    if (!data_) return;
    const float dt = services().clock.deltaTime();
    if (pending_) {
        const Play play = std::move(*pending_);
        pending_.reset();
        Switch(play);
    } else if (!clip_) {
        Switch({data_->idle, ""});
    }

    time_ += dt;
    fadeTime_ += dt;
    if (!clip_->loop && time_ >= clip_->length) {
        // The time past the end is carried into idle. With length 1.0 and time_ 1.05, the last
        // pose is taken at 1.0 and idle starts 0.05 s in, with its fade equally far along.
        const float over = time_ - clip_->length;
        time_ = clip_->length;
        EvaluatePoses();  // the fade to idle starts from the clip's last pose
        Switch({data_->idle, ""});
        time_ = over;
        fadeTime_ = over;
    }
    if (clip_->loop) time_ = std::fmod(time_, clip_->length);
    EvaluatePoses();
}

void Animator::EvaluatePoses() {
    float w = 1;
    if (data_->blend > 0 && fadeTime_ < data_->blend) {
        w = fadeTime_ / data_->blend;
        // Eases the fade in and out: a third of the way through the blend, w is about 0.26 instead
        // of 0.33.
        w = w * w * (3.0f - 2.0f * w);
    }
    for (std::size_t i = 0; i < poses_.size(); ++i) {
        const BonePose target = clip_->Sample(FIGURE_BONES[i], time_);
        poses_[i] = {glm::mix(from_[i].euler, target.euler, w),
                     glm::mix(from_[i].offset, target.offset, w)};
    }
}

BonePose Animator::Pose(std::string_view bone) const {
    const int i = FigureBoneIndex(bone);
    return i < 0 ? BonePose{} : poses_[static_cast<std::size_t>(i)];
}

glm::mat4 Animator::BoneMatrix(std::string_view bone) const {
    return BonePoseMatrix(bone, Pose(bone), Pose("Body"));
}

}  // namespace dl
