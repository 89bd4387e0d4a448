#pragma once
// How each field type is read from a scene description and written to a
// dump. See ComponentClass.h for the list of types.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/Color.h"
#include "platform/PixelTexture.h"
#include "platform/Result.h"

namespace dl {

class Component;
class SceneObject;
class Transform;
struct AudioClip;
struct Material;

// Resolves the references of the file being loaded.
class FieldResolver {
public:
    virtual ~FieldResolver() = default;
    virtual Result<SceneObject*> Object(std::string_view path) = 0;
    // The registered name of a component class, for messages.
    virtual std::string ClassName(std::type_index type) = 0;
    virtual Result<std::shared_ptr<const PixelTexture>> Texture(std::string_view path) = 0;
    virtual Result<std::shared_ptr<Material>> MaterialNamed(std::string_view name) = 0;
    virtual Result<std::shared_ptr<const AudioClip>> Sound(std::string_view path) = 0;
};

std::string PathOf(const SceneObject* object);    // "" for null
template <class C>
C* FindComponent(const SceneObject& object);      // SceneObject::GetComponent
std::string PathOf(const Component* component);   // its object's path

template <class F>
struct FieldCodec;

namespace codec_detail {
inline Error Expected(const char* what, const nlohmann::json& j) {
    return Error{std::string("expected ") + what + ", got " + j.dump()};
}
inline Status ReadFloats(float* out, int n, const nlohmann::json& j, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) return Expected(what, j);
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) return Expected(what, j);
        out[i] = j[i].get<float>();
    }
    return {};
}
}  // namespace codec_detail

template <>
struct FieldCodec<int> {
    static Status Read(int& v, const nlohmann::json& j, FieldResolver&) {
        if (!j.is_number_integer()) return codec_detail::Expected("an integer", j);
        const auto i = j.get<long long>();
        if (i < INT32_MIN || i > INT32_MAX) return codec_detail::Expected("a 32-bit integer", j);
        v = static_cast<int>(i);
        return {};
    }
    static nlohmann::json Write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static Status Read(float& v, const nlohmann::json& j, FieldResolver&) {
        if (!j.is_number()) return codec_detail::Expected("a number", j);
        v = j.get<float>();
        return {};
    }
    static nlohmann::json Write(float v) { return v; }
};

template <>
struct FieldCodec<bool> {
    static Status Read(bool& v, const nlohmann::json& j, FieldResolver&) {
        if (!j.is_boolean()) return codec_detail::Expected("true or false", j);
        v = j.get<bool>();
        return {};
    }
    static nlohmann::json Write(bool v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static Status Read(std::string& v, const nlohmann::json& j, FieldResolver&) {
        if (!j.is_string()) return codec_detail::Expected("a string", j);
        v = j.get<std::string>();
        return {};
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Color> {
    static Status Read(Color& v, const nlohmann::json& j, FieldResolver&) {
        float f[4] = {1, 1, 1, 1};
        if (j.is_array() && j.size() == 3) {
            if (auto s = codec_detail::ReadFloats(f, 3, j, "a colour [r, g, b(, a)]"); !s) return s;
        } else if (auto s = codec_detail::ReadFloats(f, 4, j, "a colour [r, g, b(, a)]"); !s) {
            return s;
        }
        v = {f[0], f[1], f[2], f[3]};
        return {};
    }
    static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

template <>
struct FieldCodec<glm::vec2> {
    static Status Read(glm::vec2& v, const nlohmann::json& j, FieldResolver&) {
        return codec_detail::ReadFloats(&v.x, 2, j, "[x, y]");
    }
    static nlohmann::json Write(const glm::vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<glm::vec3> {
    static Status Read(glm::vec3& v, const nlohmann::json& j, FieldResolver&) {
        return codec_detail::ReadFloats(&v.x, 3, j, "[x, y, z]");
    }
    static nlohmann::json Write(const glm::vec3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<SceneObject*> {
    static Status Read(SceneObject*& v, const nlohmann::json& j, FieldResolver& r) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (!j.is_string()) return codec_detail::Expected("an object path", j);
        auto o = r.Object(j.get<std::string>());
        if (!o) return o.error();
        v = o.value();
        return {};
    }
    static nlohmann::json Write(const SceneObject* v) {
        return v ? nlohmann::json(PathOf(v)) : nlohmann::json(nullptr);
    }
};

// A transform is named by its object's path.
template <>
struct FieldCodec<Transform*> {
    static Status Read(Transform*& v, const nlohmann::json& j, FieldResolver& r);
    static nlohmann::json Write(const Transform* v);
};

template <class C>
    requires std::derived_from<C, Component>
struct FieldCodec<C*> {
    static Status Read(C*& v, const nlohmann::json& j, FieldResolver& r) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (!j.is_string()) return codec_detail::Expected("an object path", j);
        auto o = r.Object(j.get<std::string>());
        if (!o) return o.error();
        C* c = FindComponent<C>(*o.value());
        if (!c) {
            return Error{"object '" + j.get<std::string>() + "' has no " +
                         r.ClassName(std::type_index(typeid(C)))};
        }
        v = c;
        return {};
    }
    static nlohmann::json Write(const C* v) {
        return v ? nlohmann::json(PathOf(v)) : nlohmann::json(nullptr);
    }
};

template <>
struct FieldCodec<std::shared_ptr<const PixelTexture>> {
    static Status Read(std::shared_ptr<const PixelTexture>& v, const nlohmann::json& j,
                       FieldResolver& r) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (!j.is_string()) return codec_detail::Expected("a resource path", j);
        auto t = r.Texture(j.get<std::string>());
        if (!t) return t.error();
        v = std::move(t.value());
        return {};
    }
    static nlohmann::json Write(const std::shared_ptr<const PixelTexture>& v) {
        if (!v) return nullptr;
        return std::to_string(v->width()) + "x" + std::to_string(v->height()) + " texture";
    }
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static Status Read(std::shared_ptr<Material>& v, const nlohmann::json& j, FieldResolver& r) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (!j.is_string()) return codec_detail::Expected("a material name", j);
        auto m = r.MaterialNamed(j.get<std::string>());
        if (!m) return m.error();
        v = std::move(m.value());
        return {};
    }
    static nlohmann::json Write(const std::shared_ptr<Material>& v);
};

// A sound is named by its resource path ("Sounds/Click").
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static Status Read(std::shared_ptr<const AudioClip>& v, const nlohmann::json& j,
                       FieldResolver& r) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (!j.is_string()) return codec_detail::Expected("a resource path", j);
        auto clip = r.Sound(j.get<std::string>());
        if (!clip) return clip.error();
        v = std::move(clip.value());
        return {};
    }
    static nlohmann::json Write(const std::shared_ptr<const AudioClip>& v);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static Status Read(std::vector<E>& v, const nlohmann::json& j, FieldResolver& r) {
        if (!j.is_array()) return codec_detail::Expected("an array", j);
        std::vector<E> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (auto s = FieldCodec<E>::Read(out[i], j[i], r); !s) {
                std::string message = "[";
                message += std::to_string(i);
                message += "]: ";
                message += s.error().message;
                return Error{std::move(message)};
            }
        }
        v = std::move(out);
        return {};
    }
    static nlohmann::json Write(const std::vector<E>& v) {
        auto out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(FieldCodec<E>::Write(e));
        return out;
    }
};

}  // namespace dl
