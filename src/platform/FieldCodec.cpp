#include "platform/FieldCodec.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/Material.h"
#include "platform/SceneObject.h"

namespace dl {

using nlohmann::json;

namespace codec_detail {

Error Expected(const char* what, const json& j) {
    return Error{std::string("expected ") + what + ", got " + j.dump()};
}

Error InElement(std::size_t index, const Error& error) {
    std::string message = "[";
    message += std::to_string(index);
    message += "]: ";
    message += error.message;
    return Error{std::move(message)};
}

bool IsArray(const json& j) { return j.is_array(); }
std::size_t Size(const json& j) { return j.size(); }
const json& Element(const json& j, std::size_t index) { return j[index]; }
json& Element(json& j, std::size_t index) { return j[index]; }
void MakeArray(json& out, std::size_t size) { out = json::array_t(size); }

Error NoComponent(const json& j, FieldResolver& r, std::type_index type) {
    return Error{"object '" + j.get<std::string>() + "' has no " + r.ClassName(type)};
}

}  // namespace codec_detail

namespace {

using codec_detail::Expected;

Status ReadFloats(float* out, int n, const json& j, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) return Expected(what, j);
    for (const json& v : j) {
        if (!v.is_number()) return Expected(what, j);
        *out++ = v.get<float>();
    }
    return {};
}

}  // namespace

Status FieldCodec<int>::Read(int& v, const json& j, FieldResolver&) {
    if (!j.is_number_integer()) return Expected("an integer", j);
    const auto i = j.get<long long>();
    if (i < INT32_MIN || i > INT32_MAX) return Expected("a 32-bit integer", j);
    v = static_cast<int>(i);
    return {};
}
void FieldCodec<int>::Write(int v, json& out) { out = v; }

Status FieldCodec<float>::Read(float& v, const json& j, FieldResolver&) {
    if (!j.is_number()) return Expected("a number", j);
    v = j.get<float>();
    return {};
}
void FieldCodec<float>::Write(float v, json& out) { out = v; }

Status FieldCodec<bool>::Read(bool& v, const json& j, FieldResolver&) {
    if (!j.is_boolean()) return Expected("true or false", j);
    v = j.get<bool>();
    return {};
}
void FieldCodec<bool>::Write(bool v, json& out) { out = v; }

Status FieldCodec<std::string>::Read(std::string& v, const json& j, FieldResolver&) {
    if (!j.is_string()) return Expected("a string", j);
    v = j.get<std::string>();
    return {};
}
void FieldCodec<std::string>::Write(const std::string& v, json& out) { out = v; }

Status FieldCodec<Color>::Read(Color& v, const json& j, FieldResolver&) {
    float f[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (auto s = ReadFloats(f, 3, j, "a colour [r, g, b(, a)]"); !s) return s;
    } else if (auto s = ReadFloats(f, 4, j, "a colour [r, g, b(, a)]"); !s) {
        return s;
    }
    v = {f[0], f[1], f[2], f[3]};
    return {};
}
void FieldCodec<Color>::Write(const Color& c, json& out) { out = {c.r, c.g, c.b, c.a}; }

Status FieldCodec<glm::vec2>::Read(glm::vec2& v, const json& j, FieldResolver&) {
    return ReadFloats(&v.x, 2, j, "[x, y]");
}
void FieldCodec<glm::vec2>::Write(const glm::vec2& v, json& out) { out = {v.x, v.y}; }

Status FieldCodec<glm::vec3>::Read(glm::vec3& v, const json& j, FieldResolver&) {
    return ReadFloats(&v.x, 3, j, "[x, y, z]");
}
void FieldCodec<glm::vec3>::Write(const glm::vec3& v, json& out) { out = {v.x, v.y, v.z}; }

Status FieldCodec<SceneObject*>::Read(SceneObject*& v, const json& j, FieldResolver& r) {
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return Expected("an object path", j);
    auto o = r.Object(j.get<std::string>());
    if (!o) return o.error();
    v = o.value();
    return {};
}
void FieldCodec<SceneObject*>::Write(const SceneObject* v, json& out) {
    out = v ? json(v->Path()) : json(nullptr);
}

Status FieldCodec<Transform*>::Read(Transform*& v, const json& j, FieldResolver& r) {
    SceneObject* o = nullptr;
    if (auto st = FieldCodec<SceneObject*>::Read(o, j, r); !st) return st;
    v = o ? &o->transform() : nullptr;
    return {};
}
void FieldCodec<Transform*>::Write(const Transform* v, json& out) {
    out = v ? json(v->gameObject().Path()) : json(nullptr);
}

Status FieldCodec<std::shared_ptr<const PixelTexture>>::Read(std::shared_ptr<const PixelTexture>& v,
                                                             const json& j, FieldResolver& r) {
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return Expected("a resource path", j);
    auto t = r.Texture(j.get<std::string>());
    if (!t) return t.error();
    v = std::move(t.value());
    return {};
}
void FieldCodec<std::shared_ptr<const PixelTexture>>::Write(const std::shared_ptr<const PixelTexture>& v,
                                                            json& out) {
    if (!v) {
        out = nullptr;
        return;
    }
    out = std::to_string(v->width()) + "x" + std::to_string(v->height()) + " texture";
}

Status FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& v, const json& j,
                                                   FieldResolver& r) {
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return Expected("a material name", j);
    auto m = r.MaterialNamed(j.get<std::string>());
    if (!m) return m.error();
    v = std::move(m.value());
    return {};
}
void FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v, json& out) {
    out = v ? json(v->name) : json(nullptr);
}

Status FieldCodec<std::shared_ptr<const AudioClip>>::Read(std::shared_ptr<const AudioClip>& v,
                                                          const json& j, FieldResolver& r) {
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return Expected("a resource path", j);
    auto clip = r.Sound(j.get<std::string>());
    if (!clip) return clip.error();
    v = std::move(clip.value());
    return {};
}
void FieldCodec<std::shared_ptr<const AudioClip>>::Write(const std::shared_ptr<const AudioClip>& v,
                                                         json& out) {
    out = v ? json(v->name) : json(nullptr);
}

}  // namespace dl
