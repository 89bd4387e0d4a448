/*
 * Keeps the object tree consistent while nodes are switched, moved, searched and destroyed. A
 * change of active flag or parent compares activeInHierarchy() before and after, and only a real
 * change in a loaded scene runs the subtree walk that creates components or stops their tasks.
 * Until the scene is loaded, these calls merely record state. Each parent owns its children
 * through unique_ptr, and parent_ is the plain pointer back, so the two must change together.
 */
#include "platform/SceneObject.h"

#include "platform/Scene.h"

#include <algorithm>

namespace dl {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Tasks first: a coroutine being torn down may still refer to its
    // component's members.
    for (auto& c : components_) c->StopAllTasks();
    // Children go before this object's own components. The implicit order would be the reverse,
    // since components_ is declared after children_.
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    // Under an inactive parent both readings are false, so just the flag changes and no component
    // is touched.
    const bool was = activeInHierarchy();
    active_ = active;
    const bool now = activeInHierarchy();
    if (was == now || !scene_.loaded()) return;
    if (now) {
        EnterHierarchy();
    } else {
        LeaveHierarchy();
    }
}

void SceneObject::EnterHierarchy() {
    if (!active_) return;
    // Indexed loops, because a created hook may add components or children; growth of the vector
    // would invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) scene_.Create(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->EnterHierarchy();
}

void SceneObject::LeaveHierarchy() {
    for (auto& c : components_) c->StopAllTasks();
    for (auto& child : children_) child->LeaveHierarchy();
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(scene_, std::move(name));
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

bool SceneObject::SetParent(SceneObject& parent) {
    if (!parent_) return false;
    for (const SceneObject* o = &parent; o; o = o->parent_) {
        if (o == this) return false;
    }
    if (&parent == parent_) return true;
    const bool was = activeInHierarchy();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // The pointer is moved out before erase, otherwise erasing the slot would destroy this object
    // in the middle of its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = &parent;
    parent.children_.push_back(std::move(self));
    const bool now = activeInHierarchy();
    if (was != now && scene_.loaded()) {
        if (now) {
            EnterHierarchy();
        } else {
            LeaveHierarchy();
        }
    }
    return true;
}

SceneObject* SceneObject::Find(std::string_view path) {
    SceneObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts and "." stay on the same object, so "Body//Head" and "./Body/Head/" find
        // what "Body/Head" finds. Among siblings of equal name the first one wins.
        if (part.empty() || part == ".") continue;
        SceneObject* next = nullptr;
        for (auto& child : at->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    return at;
}

std::string SceneObject::Path() const {
    if (!parent_) return "";
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component,
                                     const ComponentClass* cls) {
    component->object_ = this;
    component->class_ = cls;
    components_.push_back(std::move(component));
    Component& c = *components_.back();
    // The reference stays good even if the hook adds more components, as the vector holds
    // pointers.
    if (scene_.loaded() && activeInHierarchy()) scene_.Create(c);
    return c;
}

}  // namespace dl
