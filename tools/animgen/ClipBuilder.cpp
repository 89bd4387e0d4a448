/*
 * Collects keyframes for an animation clip through chained calls that share one current time. At()
 * sets that time, and the turning and moving calls end in Key(), which rounds the value and keeps
 * each channel sorted. TurnBodyAbout() converts a turn about a free point into a turn about the
 * hips plus an offset. Ground() samples a finished copy to find the figure's lowest corner.
 * Build() adds the missing rest keys to a copy, so the builder can be used further.
 */
#include "ClipBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Transform.h"

namespace animgen {

namespace {

// The block figure's boxes at rest, in figure space: centre and size.
struct RestBox {
    const char* bone;
    glm::vec3 center;
    glm::vec3 size;
};
constexpr RestBox kFigure[] = {
    {"Head", {0, 28, 0}, {8, 8, 8}},       {"Body", {0, 18, 0}, {8, 12, 4}},
    {"RightArm", {-6, 18, 0}, {4, 12, 4}}, {"LeftArm", {6, 18, 0}, {4, 12, 4}},
    {"RightLeg", {-2, 6, 0}, {4, 12, 4}},  {"LeftLeg", {2, 6, 0}, {4, 12, 4}},
};

}  // namespace

float Round2(float v) {
    const float r = std::round(v * 100.0f) / 100.0f;
    return r == 0.0f ? 0.0f : r;  // no "-0"
}

ClipBuilder::ClipBuilder(float length, dl::Curve curve) {
    clip_.length = length;
    clip_.curve = curve;
}

ClipBuilder& ClipBuilder::At(float time) {
    // A time past the end lands on the clip's last moment.
    time_ = std::clamp(time, 0.0f, clip_.length);
    return *this;
}

void ClipBuilder::Key(std::vector<dl::Keyframe>& keys, glm::vec3 value) {
    const dl::Keyframe key{time_, {Round2(value.x), Round2(value.y), Round2(value.z)}};
    // A later key at the same moment replaces the earlier one.
    auto at = std::find_if(keys.begin(), keys.end(),
                           [&](const dl::Keyframe& k) { return k.time >= time_; });
    // Times are compared exactly: the same moment reached by different float arithmetic can give
    // two keys.
    if (at != keys.end() && at->time == time_) {
        *at = key;
    } else {
        keys.insert(at, key);
    }
}

ClipBuilder& ClipBuilder::Turn(std::string_view bone, float x, float y, float z) {
    Key(clip_.bones[std::string(bone)].euler, {x, y, z});
    return *this;
}

ClipBuilder& ClipBuilder::Move(std::string_view bone, float x, float y, float z) {
    return Move(bone, glm::vec3(x, y, z));
}

ClipBuilder& ClipBuilder::Move(std::string_view bone, glm::vec3 offset) {
    Key(clip_.bones[std::string(bone)].offset, offset);
    return *this;
}

ClipBuilder& ClipBuilder::TurnBodyAbout(glm::vec3 euler, glm::vec3 center, glm::vec3 shift) {
    // Turning about the hips H and moving by o puts p at R(p - H) + H + o;
    // turning about C and moving by s puts it at R(p - C) + C + s. They agree
    // when o = R(H - C) - (H - C) + s.
    const glm::vec3 hips = dl::BoneJoint("Body");
    const glm::vec3 arm = hips - center;
    const glm::vec3 offset = dl::Transform::EulerToQuat(euler) * arm - arm + shift;
    Turn("Body", euler.x, euler.y, euler.z);
    return Move("Body", offset);
}

ClipBuilder& ClipBuilder::Ground(float lift) {
    // The copy has its rest keys, so a channel last keyed before this moment is sampled on its way
    // back to rest. Keys added later are not seen.
    const dl::AnimationClip sofar = Build();
    for (auto& [bone, track] : clip_.bones) {
        const dl::BonePose pose = sofar.Sample(bone, time_);
        // A channel without keys stays at rest and gets none here.
        if (!track.euler.empty()) Key(track.euler, pose.euler);
        if (!track.offset.empty()) Key(track.offset, pose.offset);
    }
    const dl::BonePose body = sofar.Sample("Body", time_);
    float lowest = 1e9f;
    for (const RestBox& box : kFigure) {
        const glm::mat4 m = dl::BonePoseMatrix(box.bone, sofar.Sample(box.bone, time_), body);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 side(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                 corner & 4 ? 0.5f : -0.5f);
            lowest = std::min(lowest, (m * glm::vec4(box.center + side * box.size, 1.0f)).y);
        }
    }
    // With the lowest corner at -1.5 and no lift, the body rises by 1.5. Any height keyed here
    // before cancels out; x and z stay.
    return Move("Body", body.offset + glm::vec3(0, lift - lowest, 0));
}

dl::AnimationClip ClipBuilder::Build() const {
    dl::AnimationClip clip = clip_;
    for (auto& [bone, track] : clip.bones) {
        for (auto* keys : {&track.euler, &track.offset}) {
            if (keys->empty()) continue;
            // Without a key at 0 the move would not start from rest.
            if (keys->front().time > 0)
                keys->insert(keys->begin(), dl::Keyframe{0, glm::vec3(0.0f)});
            if (keys->back().time < clip.length)
                keys->push_back(dl::Keyframe{clip.length, glm::vec3(0.0f)});
        }
    }
    return clip;
}

}  // namespace animgen
