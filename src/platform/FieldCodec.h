#pragma once
// How each field type is read from a scene description and written to a
// dump. See ComponentClass.h for the list of types.
//
// Read leaves the value as it was when it fails. Write sets `out`. The
// codecs are defined in .cpp files, so this header needs only the JSON
// forward declarations.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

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

template <class C>
C* FindComponent(const SceneObject& object);  // SceneObject::GetComponent

template <class F>
struct FieldCodec;

namespace codec_detail {
Error Expected(const char* what, const nlohmann::json& j);
// The failure of element `index` of an array, for its message.
Error InElement(std::size_t index, const Error& error);
bool IsArray(const nlohmann::json& j);
std::size_t Size(const nlohmann::json& j);
const nlohmann::json& Element(const nlohmann::json& j, std::size_t index);
nlohmann::json& Element(nlohmann::json& j, std::size_t index);
// Sets `out` to an array of `size` nulls.
void MakeArray(nlohmann::json& out, std::size_t size);
// "object '<path>' has no <class>", the path as `j` gives it.
Error NoComponent(const nlohmann::json& j, FieldResolver& r, std::type_index type);
}  // namespace codec_detail

template <>
struct FieldCodec<int> {
    static Status Read(int& v, const nlohmann::json& j, FieldResolver&);
    static void Write(int v, nlohmann::json& out);
};

template <>
struct FieldCodec<float> {
    static Status Read(float& v, const nlohmann::json& j, FieldResolver&);
    static void Write(float v, nlohmann::json& out);
};

template <>
struct FieldCodec<bool> {
    static Status Read(bool& v, const nlohmann::json& j, FieldResolver&);
    static void Write(bool v, nlohmann::json& out);
};

template <>
struct FieldCodec<std::string> {
    static Status Read(std::string& v, const nlohmann::json& j, FieldResolver&);
    static void Write(const std::string& v, nlohmann::json& out);
};

// [r, g, b] or [r, g, b, a].
template <>
struct FieldCodec<Color> {
    static Status Read(Color& v, const nlohmann::json& j, FieldResolver&);
    static void Write(const Color& c, nlohmann::json& out);
};

template <>
struct FieldCodec<glm::vec2> {
    static Status Read(glm::vec2& v, const nlohmann::json& j, FieldResolver&);
    static void Write(const glm::vec2& v, nlohmann::json& out);
};

template <>
struct FieldCodec<glm::vec3> {
    static Status Read(glm::vec3& v, const nlohmann::json& j, FieldResolver&);
    static void Write(const glm::vec3& v, nlohmann::json& out);
};

template <>
struct FieldCodec<SceneObject*> {
    static Status Read(SceneObject*& v, const nlohmann::json& j, FieldResolver& r);
    static void Write(const SceneObject* v, nlohmann::json& out);
};

// A transform is named by its object's path.
template <>
struct FieldCodec<Transform*> {
    static Status Read(Transform*& v, const nlohmann::json& j, FieldResolver& r);
    static void Write(const Transform* v, nlohmann::json& out);
};

template <class C>
    requires std::derived_from<C, Component>
struct FieldCodec<C*> {
    static Status Read(C*& v, const nlohmann::json& j, FieldResolver& r) {
        SceneObject* o = nullptr;
        if (auto st = FieldCodec<SceneObject*>::Read(o, j, r); !st) return st;
        C* c = o ? FindComponent<C>(*o) : nullptr;
        if (o && !c) return codec_detail::NoComponent(j, r, std::type_index(typeid(C)));
        v = c;
        return {};
    }
    static void Write(const C* v, nlohmann::json& out) {
        FieldCodec<SceneObject*>::Write(v ? &v->gameObject() : nullptr, out);
    }
};

template <>
struct FieldCodec<std::shared_ptr<const PixelTexture>> {
    static Status Read(std::shared_ptr<const PixelTexture>& v, const nlohmann::json& j,
                       FieldResolver& r);
    static void Write(const std::shared_ptr<const PixelTexture>& v, nlohmann::json& out);
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static Status Read(std::shared_ptr<Material>& v, const nlohmann::json& j, FieldResolver& r);
    static void Write(const std::shared_ptr<Material>& v, nlohmann::json& out);
};

// A sound is named by its resource path ("Sounds/Click").
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static Status Read(std::shared_ptr<const AudioClip>& v, const nlohmann::json& j,
                       FieldResolver& r);
    static void Write(const std::shared_ptr<const AudioClip>& v, nlohmann::json& out);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static Status Read(std::vector<E>& v, const nlohmann::json& j, FieldResolver& r) {
        if (!codec_detail::IsArray(j)) return codec_detail::Expected("an array", j);
        std::vector<E> out(codec_detail::Size(j));
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (auto s = FieldCodec<E>::Read(out[i], codec_detail::Element(j, i), r); !s) {
                return codec_detail::InElement(i, s.error());
            }
        }
        v = std::move(out);
        return {};
    }
    static void Write(const std::vector<E>& v, nlohmann::json& out) {
        codec_detail::MakeArray(out, v.size());
        for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<E>::Write(v[i], codec_detail::Element(out, i));
    }
};

}  // namespace dl
