#pragma once
// Component: the base of every scene component.
//
// Lifecycle hooks, called by the scene (see Scene.h for the frame order):
// - Created()  once, when the scene is built and the object is active in the
//              hierarchy, or else when the object first becomes active. All
//              fields set in the scene description are in place by then.
// - Started()  once, in the start step of the first frame that begins with
//              the component created and its object active; always before
//              the first Update().
// - Update()   every frame while the object is active in the hierarchy.
// - OnGui()    every GUI pass while the object is active in the hierarchy.
// - Tapped()   when the pointer presses on the object's 3D shape.
//
// Ownership: the scene owns objects, objects own their components. A
// component never frees what the scene gave it. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/FrameTask.h"

namespace dl {

class ComponentClass;
class SceneObject;
class Scene;
class Transform;
struct Services;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    const Services& services() const;
    // The registered class, or null for a component made in code only.
    const ComponentClass* componentClass() const { return class_; }

    // A component on the same object (defined in SceneObject.h).
    template <class T>
    T* GetComponent() const;

    bool created() const { return created_; }
    bool started() const { return started_; }

    // Frame tasks (FrameTask.h). They stop when this object is deactivated
    // or this component is destroyed.
    TaskHandle StartTask(FrameTask task);
    void StopAllTasks() { tasks_.CancelAll(); }
    std::size_t runningTaskCount() const { return tasks_.size(); }

    // Runs `call` `delay` seconds from now and then every `interval` seconds
    // (at most once a frame, in the task step; ticks missed in a long frame
    // are skipped) until CancelInvoke() or the component is destroyed. Timed calls keep running while the object is
    // inactive.
    void InvokeRepeating(std::function<void()> call, float delay, float interval);
    void CancelInvoke() { timed_.clear(); }
    std::size_t pendingTimedCalls() const { return timed_.size(); }

protected:
    virtual void Created() {}
    virtual void Started() {}
    virtual void Update() {}
    virtual void OnGui() {}
    virtual void Tapped() {}

private:
    friend class SceneObject;
    friend class Scene;

    struct TimedCall {
        long id;
        std::function<void()> call;
        double due;
        float interval;
    };
    void StepTimedCalls();

    SceneObject* object_ = nullptr;
    const ComponentClass* class_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    std::vector<TimedCall> timed_;
    long nextTimedId_ = 0;
    TaskList tasks_;  // last: destroyed first, before anything a task may use
};

}  // namespace dl

