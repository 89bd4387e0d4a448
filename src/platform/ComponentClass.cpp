/*
 * Looks up component classes by name or C++ type, and their fields and handlers by name. Failed
 * lookups give null or false, so callers must test the result. RegisterPlatformClasses fills a
 * registry with the built-in components.
 */
#include "platform/ComponentClass.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Environment.h"
#include "platform/Material.h"
#include "platform/ParticleBurst.h"
#include "platform/Picking.h"
#include "platform/SceneObject.h"

namespace dl {

const FieldInfo* ComponentClass::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        // The result points into this class's own list, so it must not outlive the class or a
        // change to that list.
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
    // The handler gets the component as its base type, so `c` must be an instance of the class
    // this object describes.
    h->call(c, argument);
    return true;
}

const ComponentClass* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentClass* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    // byName_ holds the owning pointers; this index holds plain ones to class entries.
    return it == byType_.end() ? nullptr : it->second;
}

void ComponentRegistry::MarkAllAsPlatform() {
    // Marks what is registered at the time of the call; classes added afterwards are not touched.
    for (auto& [name, cls] : byName_) cls->platform = true;
}

void RegisterPlatformClasses(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Animator>("Animator");
    registry.Register<AudioSource>("AudioSource");
    registry.Register<ParticleBurst>("ParticleBurst");
    registry.Register<Camera>("Camera");
    registry.Register<DirectionalLight>("DirectionalLight");
    registry.Register<Sky>("Sky");
    registry.Register<BlobShadow>("BlobShadow");
    registry.Register<BoxCollider>("BoxCollider");
}

}  // namespace dl
