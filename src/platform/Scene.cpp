#include "platform/Scene.h"

#include <algorithm>

#include "platform/FrameClock.h"

namespace dl {

Scene::Scene(std::string name, const Services& services)
    : name_(std::move(name)), services_(services),
      root_(std::make_unique<SceneObject>(*this, "")) {}

Scene::~Scene() { root_.reset(); }

void Scene::Create(Component& c) {
    if (c.created_) return;
    c.created_ = true;
    c.Created();
}

void Scene::FinishLoading() {
    if (loaded_) return;
    loaded_ = true;
    root_->EnterHierarchy();
}

static void Collect(const SceneObject& o, std::vector<Component*>& out, bool activeOnly) {
    if (activeOnly && !o.activeSelf()) return;
    for (const auto& c : o.components()) out.push_back(c.get());
    for (const auto& child : o.children()) Collect(*child, out, activeOnly);
}

std::vector<Component*> Scene::AllComponents() const {
    std::vector<Component*> out;
    Collect(*root_, out, false);
    return out;
}

// Each step re-checks activity before every call: an earlier call in the
// same step may have deactivated a later object.
template <class F>
static void ForActive(const SceneObject& root, F&& f) {
    std::vector<Component*> list;
    Collect(root, list, true);
    for (Component* c : list) {
        if (c->gameObject().activeInHierarchy()) f(*c);
    }
}

void Scene::DeliverTap(SceneObject& target) {
    if (!target.activeInHierarchy()) return;
    std::vector<Component*> list;
    for (const auto& c : target.components()) list.push_back(c.get());
    for (Component* c : list) {
        if (c->created_ && target.activeInHierarchy()) c->Tapped();
    }
}

void Scene::StartPending() {
    ForActive(*root_, [](Component& c) {
        if (c.created_ && !c.started_) {
            c.started_ = true;
            c.Started();
        }
    });
}

void Scene::Update() {
    ForActive(*root_, [](Component& c) {
        if (c.started_) c.Update();
    });
}

void Scene::StepTasks() {
    // Repeated until nothing more resumes, so a task waiting for another
    // resumes in the step in which that one ends, whatever their order. Each
    // task resumes at most once a frame, so this ends.
    bool resumed = true;
    while (resumed) {
        resumed = false;
        ForActive(*root_, [&](Component& c) { resumed = c.tasks_.Step(services_.clock) || resumed; });
    }
    // Timed calls run whether or not their object is active.
    for (Component* c : AllComponents()) c->StepTimedCalls();
}

void Scene::RunGui() {
    ForActive(*root_, [](Component& c) {
        if (c.started_) c.OnGui();
    });
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
    if (&object == root_.get()) return;
    destroy_.push_back({&object, services_.clock.time() + delaySeconds});
}

static bool IsWithin(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

void Scene::EndFrame() {
    const double now = services_.clock.time();
    std::vector<SceneObject*> due;
    std::vector<PendingDestroy> later;
    for (const auto& d : destroy_) {
        if (now >= d.due) {
            due.push_back(d.object);
        } else {
            later.push_back(d);
        }
    }
    destroy_ = std::move(later);
    for (std::size_t i = 0; i < due.size(); ++i) {
        SceneObject* o = due[i];
        if (!o) continue;
        // A pending destruction inside a subtree destroyed now is void.
        std::erase_if(destroy_, [o](const PendingDestroy& d) { return IsWithin(d.object, o); });
        for (std::size_t j = i + 1; j < due.size(); ++j) {
            if (IsWithin(due[j], o)) due[j] = nullptr;
        }
        SceneObject* parent = o->parent_;
        // Deletes `o`: a duplicate of it later in `due` was cleared above.
        std::erase_if(parent->children_, [o](const auto& child) { return child.get() == o; });
    }
}

}  // namespace dl
