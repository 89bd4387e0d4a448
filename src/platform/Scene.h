#pragma once
// Scene: a tree of scene objects and the frame loop's steps over it.
//
// Frame order (Engine::RunFrame calls these in this order every frame):
//   1. clock      the frame clock advances by the last frame's duration
//   2. input      pointer and keys for this frame are recorded
//   3. taps       UI pointer and text events (buttons, fields), then
//                 DeliverTap(): Tapped() on the components of the object
//                 under a pointer press
//   4. start      StartPending(): Started() on every created component of an
//                 active object that has not started yet
//   5. update     Update() on every started component, active objects only
//   6. tasks      the HTTP client moves its transfers on, due frame tasks
//                 resume, then due timed calls run
//   7. GUI pass   OnGui() on every started component, active objects only
//   8. draw       the renderer draws the scene (windowed runs)
//   9. queue      the main-thread queue drains
//  10. end        objects whose destruction is due are destroyed, then a
//                 requested scene load or quit is carried out
// A component activated, created or added during steps 5-10 starts in step
// 4 of the next frame. Each step works on the components that exist when the
// step begins, in tree order (parents before children, components in order).
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace dl {

class Scene {
public:
    Scene(std::string name, const Services& services);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    const Services& services() const { return services_; }

    // The scene's top-level objects are the children of this hidden root.
    SceneObject& root() { return *root_; }
    SceneObject* Find(std::string_view path) { return root_->Find(path); }

    // Destroys `object` and everything below it at the end of the frame in
    // which `delaySeconds` have passed (0: this frame).
    void Destroy(SceneObject& object, float delaySeconds = 0);

    // Runs the created hooks of everything active; called once, by whoever
    // built the scene, after every field is wired.
    void FinishLoading();
    bool loaded() const { return loaded_; }

    // Frame steps, see the order above.
    void DeliverTap(SceneObject& target);
    void StartPending();
    void Update();
    void StepTasks();
    void RunGui();
    void EndFrame();

    // Every component in tree order.
    std::vector<Component*> AllComponents() const;

private:
    friend class SceneObject;
    void Create(Component& c);

    std::string name_;
    Services services_;
    std::unique_ptr<SceneObject> root_;
    bool loaded_ = false;
    struct PendingDestroy {
        SceneObject* object;
        double due;
    };
    std::vector<PendingDestroy> destroy_;
};

}  // namespace dl
