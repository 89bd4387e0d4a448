#pragma once
// App: the program's services (AppServices.h), the engine on them and one
// frame step. Whatever drives the frames (the desktop's real-time loop,
// RealTimeLoop.h; the fixed-step loop of RunApp.h; the script verbs,
// ScriptVerbs.h; a browser's animation frames) calls Frame() once per frame
// and does the pacing itself.
//
//   App app(options);
//   if (auto st = app.Start(); !st) { /* st.error().message */ }
//   while (!app.quitRequested()) app.Frame(dt);
//
// Frame(), in order:
//   1. quit       a SIGTERM or SIGINT received asks the engine to quit
//   2. input      the window's events (with the scripted input injected
//                 into them), or the scripted input alone without a window;
//                 closing the window asks the engine to quit. A skin file
//                 (Options::skinFile, then a file dropped on the window)
//                 waits until the scene's SceneMainManager has started,
//                 then goes to its ShowSkinFile; a later one replaces one
//                 still waiting
//   3. ads        HouseAds::Update(dt); the ads take their part of the input
//                 (InputRouter.h)
//   4. GUI frame  the tap picker's viewport, then the ImGui frame begins and
//                 the GUI pass with it
//   5. engine     Engine::RunFrame (Scene.h has its steps): its UI hook lays
//                 out the UI and hands it the pointer and typing; its draw
//                 hook draws the 3D scene, the UI, the ads and the GUI
//   6. swap       the window shows the frame
// Frame() never sleeps; it waits only where the window's swap does.
//
// Threads: the app and everything it calls run on the main thread. The ads'
// worker and the HTTP client's transfers hand their results to the engine's
// main-thread queue, which drains inside the frame (step 5). On
// destruction the ads' worker is stopped before the engine goes.

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/AppServices.h"
#include "app/InputRouter.h"
#include "app/Options.h"
#include "platform/Result.h"

namespace dl {

class Engine;

// Pointer and keys a script gives the next frame, window pixels.
struct ScriptedInput {
    std::optional<glm::vec2> press;
    std::optional<glm::vec2> move;  // while held
    std::optional<glm::vec2> release;
    bool backKey = false;
    std::string text;
    std::optional<std::string> drop;  // a file dropped on the window
};

class App {
public:
    explicit App(const Options& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the services, builds the engine and loads the first scene
    // (Options::scene). An error says why in one line. Everything below
    // needs a successful Start().
    Status Start();
    // One whole frame of `dt` seconds.
    void Frame(float dt, const ScriptedInput& scripted = {});
    bool quitRequested() const;

    Engine& engine() { return *engine_; }
    AppServices& services() { return services_; }

private:
    SceneInput ReadInput(const ScriptedInput& scripted);
    void HandOverSkinFile();
    void BeginGuiFrame(float dt);
    void SetFrameHooks();

    AppServices services_;
    std::unique_ptr<Engine> engine_;
    InputState input_;  // kept across frames: where the pointer is, whether it is held
    SceneInput frame_;  // this frame's input as routed to the scene
    std::optional<std::string> skinFile_;  // waiting for the main scene
};

}  // namespace dl
