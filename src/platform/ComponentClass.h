#pragma once
// Component classes as scene descriptions see them. Each class declares its
// public fields and its handlers once, in a static Describe():
//
//   void Surface::Describe(ClassBuilder<Surface>& c) {
//       c.Field("x", &Surface::x);
//       c.Field("faceRenderer", &Surface::faceRenderer, FieldAccess::Code);
//   }
//   registry.Register<Surface>("Surface");
//
// Field types: int, float, bool, std::string, Color, glm::vec2, glm::vec3,
// SceneObject* (an object path), T* for a component class T (the path of an
// object carrying a T), std::shared_ptr<const PixelTexture> (a resource
// path), std::shared_ptr<Material> (a material name), and std::vector of any
// of these. Paths are relative to the root of the file that holds them (the
// scene, or the prefab instance).
//
// Handlers are public member functions bound by name (buttons call them):
// most take no argument; a handler taking an int gets the argument its
// caller binds (a slot index, say).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/FieldCodec.h"

namespace dl {

class Component;

enum class FieldAccess {
    Scene,  // set in the scene description
    Code,   // managed by code: shown in dumps, not settable from a scene
};

struct HandlerInfo {
    std::function<void(Component&, int)> call;
    bool takesInt = false;
};

struct FieldInfo {
    std::string name;
    FieldAccess access = FieldAccess::Scene;
    std::function<Status(Component&, const nlohmann::json&, FieldResolver&)> read;
    // Sets `out` to the field's value.
    std::function<void(const Component&, nlohmann::json& out)> write;
};

class ComponentClass {
public:
    std::string name;
    // A class of the platform itself (renderers, UI widgets, …) rather than
    // of the app; automation dumps list only the app's classes.
    bool platform = false;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, HandlerInfo, std::less<>> handlers;

    const FieldInfo* FindField(std::string_view field) const;
    const HandlerInfo* FindHandler(std::string_view handler) const;
    // Calls the handler `handler` on `c` (with `argument` if it takes one);
    // false when the class has none.
    bool Invoke(Component& c, std::string_view handler, int argument = 0) const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ComponentClass& cls) : cls_(cls) {}

    template <class F>
    ClassBuilder& Field(std::string name, F T::*member, FieldAccess access = FieldAccess::Scene) {
        FieldInfo f;
        f.name = std::move(name);
        f.access = access;
        f.read = [member](Component& c, const nlohmann::json& j, FieldResolver& r) {
            return FieldCodec<F>::Read(static_cast<T&>(c).*member, j, r);
        };
        f.write = [member](const Component& c, nlohmann::json& out) {
            FieldCodec<F>::Write(static_cast<const T&>(c).*member, out);
        };
        cls_.fields.push_back(std::move(f));
        return *this;
    }

    ClassBuilder& Handler(std::string name, void (T::*method)()) {
        cls_.handlers[std::move(name)] = {[method](Component& c, int) { (static_cast<T&>(c).*method)(); },
                                          false};
        return *this;
    }
    ClassBuilder& Handler(std::string name, void (T::*method)(int)) {
        cls_.handlers[std::move(name)] = {
            [method](Component& c, int argument) { (static_cast<T&>(c).*method)(argument); }, true};
        return *this;
    }

private:
    ComponentClass& cls_;
};

class ComponentRegistry {
public:
    template <class T>
    void Register(std::string name) {
        auto cls = std::make_unique<ComponentClass>();
        cls->name = name;
        cls->type = std::type_index(typeid(T));
        cls->create = [] { return std::make_unique<T>(); };
        ClassBuilder<T> builder(*cls);
        T::Describe(builder);
        byType_[cls->type] = cls.get();
        byName_[std::move(name)] = std::move(cls);
    }

    const ComponentClass* Find(std::string_view name) const;
    const ComponentClass* Find(std::type_index type) const;
    // Marks every class registered so far as a platform class.
    void MarkAllAsPlatform();

private:
    std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>> byName_;
    std::map<std::type_index, const ComponentClass*> byType_;
};

// The classes of the platform itself (MeshRenderer, …).
void RegisterPlatformClasses(ComponentRegistry& registry);

}  // namespace dl

#include "platform/SceneObject.h"

template <class C>
C* dl::FindComponent(const SceneObject& object) {
    return object.GetComponent<C>();
}
