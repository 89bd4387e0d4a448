#pragma once
// SceneObject: a node of the scene tree with a name, an active flag, a
// transform, children and components.
//
// Active flag vs active in hierarchy: activeSelf() is the object's own flag;
// activeInHierarchy() is true when the object and all its ancestors are
// active. Only objects active in the hierarchy get updates, GUI passes and
// taps. When an object leaves the active hierarchy every component below it
// loses its frame tasks; when it enters, components not yet created are
// created (top-down, in component order).
//
// Lookups: GetComponent<T>() looks on this object only;
// GetComponentInChildren<T>() looks on this object first and then
// depth-first through the descendants, inactive ones included.
//
// Ownership: an object owns its children and components. Pointers to
// objects and components stay valid until the object is destroyed
// (Scene::Destroy, carried out at the end of a frame) or the scene unloads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace dl {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when `index` is out of range.
    SceneObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject& CreateChild(std::string name);
    // Moves this object under `parent`, keeping its local transform; the
    // move creates or stops components as the object enters or leaves the
    // active hierarchy. Refused (false) for the root, or a parent inside
    // this object.
    bool SetParent(SceneObject& parent);
    // Descendant by relative path "A/B/C"; "" or "." is this object.
    SceneObject* Find(std::string_view path);
    // Path from the scene root, e.g. "Showcase/Body/Head".
    std::string Path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds a component; when the object is active in the hierarchy of a
    // loaded scene it is created at once.
    Component& AddComponent(std::unique_ptr<Component> component,
                            const ComponentClass* cls = nullptr);
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }

private:
    friend class Scene;
    friend class SceneLoader;
    void EnterHierarchy();  // created hooks for the subtree
    void LeaveHierarchy();  // cancels the subtree's frame tasks

    Scene& scene_;
    std::string name_;
    bool active_ = true;
    SceneObject* parent_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace dl

template <class T>
T* dl::Component::GetComponent() const {
    return object_->GetComponent<T>();
}
