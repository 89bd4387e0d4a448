#include "platform/ComponentClass.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/ParticleBurst.h"
#include "platform/Picking.h"
#include "platform/SceneObject.h"

namespace dl {

std::string PathOf(const SceneObject* object) { return object ? object->Path() : ""; }
std::string PathOf(const Component* component) {
    return component ? component->gameObject().Path() : "";
}

nlohmann::json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v) {
    return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
}

Status FieldCodec<Transform*>::Read(Transform*& v, const nlohmann::json& j, FieldResolver& r) {
    SceneObject* o = nullptr;
    if (auto st = FieldCodec<SceneObject*>::Read(o, j, r); !st) return st;
    v = o ? &o->transform() : nullptr;
    return {};
}

nlohmann::json FieldCodec<Transform*>::Write(const Transform* v) {
    return v ? nlohmann::json(v->gameObject().Path()) : nlohmann::json(nullptr);
}

nlohmann::json FieldCodec<std::shared_ptr<const AudioClip>>::Write(
    const std::shared_ptr<const AudioClip>& v) {
    return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
}

const FieldInfo* ComponentClass::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const HandlerInfo* ComponentClass::FindHandler(std::string_view handler) const {
    auto it = handlers.find(handler);
    return it == handlers.end() ? nullptr : &it->second;
}

bool ComponentClass::Invoke(Component& c, std::string_view handler, int argument) const {
    const HandlerInfo* h = FindHandler(handler);
    if (!h) return false;
    h->call(c, argument);
    return true;
}

const ComponentClass* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentClass* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void ComponentRegistry::MarkAllAsPlatform() {
    for (auto& [name, cls] : byName_) cls->platform = true;
}

void RegisterPlatformClasses(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Animator>("Animator");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<ParticleBurst>("ParticleBurst");
    registry.Register<Camera>("Camera");
    registry.Register<DirectionalLight>("DirectionalLight");
    registry.Register<BoxCollider>("BoxCollider");
}

}  // namespace dl
