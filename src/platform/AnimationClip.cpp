/*
 * Turns keyframed clips into bone matrices, and reads and writes the controllers that hold them as
 * JSON. Parsing builds the clips first, then checks the idle, trigger and bool names against them.
 * At run time Sample gives a bone's pose at a moment, and BonePoseMatrix combines that pose with
 * the body's. Sampling does no checks of its own: it relies on the positive length and the ordered
 * keys that parsing enforces.
 */
#include "platform/AnimationClip.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Transform.h"

namespace dl {

using nlohmann::json;

int FigureBoneIndex(std::string_view bone) {
    for (std::size_t i = 0; i < FIGURE_BONES.size(); ++i) {
        if (FIGURE_BONES[i] == bone) return static_cast<int>(i);
    }
    return -1;
}

glm::vec3 BoneJoint(std::string_view bone) {
    // The joints of the classic block figure: shoulders sit one pixel inside
    // the arm's inner edge and two below its top, so a raised arm stays on
    // the body.
    static constexpr std::array<glm::vec3, 6> joints{{
        {0, 24, 0},   // Head: neck
        {0, 12, 0},   // Body: hips
        {-5, 22, 0},  // RightArm
        {5, 22, 0},   // LeftArm
        {-2, 12, 0},  // RightLeg
        {2, 12, 0},   // LeftLeg
    }};
    // The table is read by FIGURE_BONES index, so its order must match that list. An unknown bone
    // gets the origin.
    const int i = FigureBoneIndex(bone);
    return i < 0 ? glm::vec3(0.0f) : joints[static_cast<std::size_t>(i)];
}

// Reads from right to left: the joint is moved to the origin, the turn applied, then everything
// moved back plus the offset. With joint (5, 22, 0) and offset (0, 1, 0), the joint itself lands
// at (5, 23, 0) whatever the turn.
static glm::mat4 TurnAbout(glm::vec3 joint, const BonePose& pose) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), joint + pose.offset);
    m *= glm::mat4_cast(Transform::EulerToQuat(pose.euler));
    return glm::translate(m, -joint);
}

// The body's turn is applied last, about the hips, so head and limbs follow it. For "Body" itself,
// `pose` is ignored and only `body` counts.
glm::mat4 BonePoseMatrix(std::string_view bone, const BonePose& pose, const BonePose& body) {
    const glm::mat4 whole = TurnAbout(BoneJoint("Body"), body);
    if (bone == "Body") return whole;
    return whole * TurnAbout(BoneJoint(bone), pose);
}

static glm::vec3 SampleKeys(const std::vector<Keyframe>& keys, float t, Curve curve) {
    if (keys.empty()) return glm::vec3(0.0f);
    // Times outside the keys hold the nearest end's value. These two returns also settle a single
    // key, so the search below has at least two keys and stops at the last one at the latest.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key at or after t. With keys at 0, 1, 1 and 2, t = 1 stops at the first key
    // of the jump and gives its value; any later t starts from the second.
    std::size_t i = 1;
    while (keys[i].time < t) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float u = (t - a.time) / (b.time - a.time);  // b.time > a.time: t lies strictly between
    // Eases in and out: the ends 0 and 1 stay put and the speed is zero at each key. For example,
    // u = 0.25 becomes 0.0625 * 2.5 = 0.15625.
    if (curve == Curve::Smooth) u = u * u * (3.0f - 2.0f * u);
    return glm::mix(a.value, b.value, u);
}

BonePose AnimationClip::Sample(std::string_view bone, float time) const {
    auto it = bones.find(bone);
    if (it == bones.end()) return {};
    float t = time;
    if (loop) {
        // fmod keeps the sign of the time, hence the correction: with length 2, -0.5 becomes 1.5.
        // Time 2 wraps to 0, so a loop without a visible jump needs equal values at its start and
        // end.
        t = std::fmod(t, length);
        if (t < 0) t += length;
    }
    return {SampleKeys(it->second.euler, t, curve), SampleKeys(it->second.offset, t, curve)};
}

const AnimationClip* AnimatorController::Find(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

namespace {

Error Fail(std::string where, const std::string& what) {
    if (!where.empty()) where += ": ";
    return Error{where + what};
}

// Keys may share a time (a jump), never go back.
Status ReadKeys(const json& j, float length, std::vector<Keyframe>& out, const std::string& where) {
    if (!j.is_array()) return Fail(where, "expected a list of [t, x, y, z] keys");
    for (const json& k : j) {
        if (!k.is_array() || k.size() != 4)
            return Fail(where, "expected [t, x, y, z], got " + k.dump());
        // Checked before the conversion below, since get<float> throws on a value that is not a
        // number.
        for (const json& n : k) {
            if (!n.is_number()) return Fail(where, "expected [t, x, y, z], got " + k.dump());
        }
        Keyframe key{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}};
        // Both ends are allowed: a clip of length 2 takes keys at 0 and at 2.
        if (key.time < 0 || key.time > length) {
            return Fail(where, "key at " + k[0].dump() + " s lies outside the clip");
        }
        // SampleKeys searches forward and divides by the gap between two keys, so it depends on
        // this order.
        if (!out.empty() && key.time < out.back().time) {
            return Fail(where, "key at " + k[0].dump() + " s comes after a later one");
        }
        out.push_back(key);
    }
    return {};
}

Status ReadClip(const json& j, AnimationClip& clip, const std::string& where) {
    if (!j.is_object()) return Fail(where, "expected an object");
    const json* length = j.contains("length") ? &j["length"] : nullptr;
    if (!length || !length->is_number() || length->get<float>() <= 0) {
        return Fail(where, "needs a positive length");
    }
    // Must be set before the bones are read, because ReadKeys checks every key's time against it.
    clip.length = length->get<float>();
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return Fail(where, "loop must be true or false");
        clip.loop = j["loop"].get<bool>();
    }
    if (j.contains("curve")) {
        const json& c = j["curve"];
        if (c == "linear") {
            clip.curve = Curve::Linear;
        } else if (c == "smooth") {
            clip.curve = Curve::Smooth;
        } else {
            return Fail(where, "curve must be \"linear\" or \"smooth\", got " + c.dump());
        }
    }
    // A clip without bones is valid.
    if (!j.contains("bones")) return {};
    if (!j["bones"].is_object()) return Fail(where, "bones must be an object");
    for (const auto& [bone, tracks] : j["bones"].items()) {
        const std::string at = where + ": bone '" + bone + "'";
        // Rejected here because a misspelt bone would otherwise load quietly and never move
        // anything.
        if (FigureBoneIndex(bone) < 0) return Fail(at, "unknown bone");
        if (!tracks.is_object()) return Fail(at, "expected an object");
        BoneTrack track;
        for (const auto& [channel, keys] : tracks.items()) {
            std::vector<Keyframe>* out = channel == "euler"    ? &track.euler
                                         : channel == "offset" ? &track.offset
                                                               : nullptr;
            if (!out) return Fail(at, "unknown channel '" + channel + "'");
            if (auto st = ReadKeys(keys, clip.length, *out, at + ": " + channel); !st) return st;
        }
        clip.bones.emplace(bone, std::move(track));
    }
    return {};
}

Status ReadNames(const json& root, const char* field, const AnimatorController& c,
                 std::map<std::string, std::string, std::less<>>& out) {
    if (!root.contains(field)) return {};
    const json& j = root[field];
    if (!j.is_object()) return Fail(field, "expected an object");
    for (const auto& [name, clip] : j.items()) {
        const std::string at = std::string(field) + ": '" + name + "'";
        if (!clip.is_string()) return Fail(at, "expected a clip name");
        // Ensures that each stored name leads to a clip when it is looked up later.
        if (!c.Find(clip.get<std::string>())) return Fail(at, "no clip " + clip.dump());
        out.emplace(name, clip.get<std::string>());
    }
    return {};
}

// The float as the shortest decimal that reads back as the same float, so
// the file says 0.15 and not 0.15000000596046448: the float rounded to 1, 2,
// ... significant digits until strtof gives it back (nine digits always
// do). Each length is tried at its nearest decimal only, so a few powers of
// two, whose float below is nearer than the one above, take a digit more
// than they need (2^-96 is 1.26217745e-29, not 1.2621775e-29); both read
// back the same. snprintf and strtof follow the C locale, the only one
// this program runs in: it never calls setlocale.
double Tidy(float f) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(text, nullptr) == f) break;
    }
    // Read back as a double, so the JSON writer prints the short decimal rather than the float's
    // exact expansion.
    return std::strtod(text, nullptr);
}

json KeysJson(const std::vector<Keyframe>& keys) {
    json out = json::array();
    for (const Keyframe& k : keys) {
        out.push_back({Tidy(k.time), Tidy(k.value.x), Tidy(k.value.y), Tidy(k.value.z)});
    }
    return out;
}

}  // namespace

Result<AnimatorController> ParseAnimatorController(std::string_view text) {
    // The false turns exceptions off: bad text comes back as a discarded value, tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return Error{"not valid JSON"};
    if (!root.is_object()) return Error{"expected an object"};
    AnimatorController c;

    if (!root.contains("clips") || !root["clips"].is_object())
        return Error{"needs an object of clips"};
    for (const auto& [name, clip] : root["clips"].items()) {
        AnimationClip parsed;
        if (auto st = ReadClip(clip, parsed, "clip '" + name + "'"); !st) return st.error();
        c.clips.emplace(name, std::move(parsed));
    }

    if (!root.contains("idle") || !root["idle"].is_string())
        return Error{"needs the name of an idle clip"};
    c.idle = root["idle"].get<std::string>();
    const AnimationClip* idle = c.Find(c.idle);
    if (!idle) return Error{"idle: no clip '" + c.idle + "'"};
    if (!idle->loop) return Error{"idle: clip '" + c.idle + "' does not loop"};

    if (root.contains("blend")) {
        const json& b = root["blend"];
        // Zero is accepted; without the field the controller keeps its default.
        if (!b.is_number() || b.get<float>() < 0) return Error{"blend must be a number of seconds"};
        c.blend = b.get<float>();
    }
    if (auto st = ReadNames(root, "triggers", c, c.triggers); !st) return st.error();
    if (auto st = ReadNames(root, "bools", c, c.bools); !st) return st.error();
    return c;
}

Result<AnimatorController> LoadAnimatorController(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file, 16u << 20);
    if (!bytes) return Error{file.string() + ": cannot be read"};
    // Only a view into `bytes`, which must therefore stay alive until parsing is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes.value().data()),
                                bytes.value().size());
    auto c = ParseAnimatorController(text);
    if (!c) return Error{file.string() + ": " + c.error().message};
    return c;
}

std::string SerializeAnimatorController(const AnimatorController& c) {
    json clips = json::object();
    for (const auto& [name, clip] : c.clips) {
        json bones = json::object();
        for (const auto& [bone, track] : clip.bones) {
            json t = json::object();
            // An empty channel is left out and reads back as empty, which samples as zero either
            // way.
            if (!track.euler.empty()) t["euler"] = KeysJson(track.euler);
            if (!track.offset.empty()) t["offset"] = KeysJson(track.offset);
            bones[bone] = std::move(t);
        }
        clips[name] = {{"length", Tidy(clip.length)},
                       {"loop", clip.loop},
                       {"curve", clip.curve == Curve::Linear ? "linear" : "smooth"},
                       {"bones", std::move(bones)}};
    }
    const json root = {{"idle", c.idle},
                       {"blend", Tidy(c.blend)},
                       {"clips", std::move(clips)},
                       {"triggers", c.triggers},
                       {"bools", c.bools}};
    // dump throws if a name is not valid UTF-8. Names that came through the parser are.
    return root.dump() + "\n";
}

}  // namespace dl
