/*
 * Drives the program one frame at a time on top of AppServices and the Engine. Frame turns window
 * events or scripted values into a SceneInput, lets the ads take their share, opens the ImGui
 * frame and runs the engine. The hooks from SetFrameHooks do the UI and the drawing inside that
 * run and read the routed input from frame_. input_ carries the pointer state into the next frame.
 */
#include "app/App.h"

#include <csignal>
#include <string>
#include <utility>

#include <imgui.h>

#include "app/QuitSignals.h"
#include "main/SceneMainManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/desktop/HouseAds.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "skin/Surface.h"

namespace dl {

App::App(const Options& options) : services_(options), skinFile_(options.skinFile) {}

// The engine holds references and pointers into services_, so it goes while they still exist.
// After a failed Start it may be null, which both calls allow.
App::~App() {
    // No ad event may reach the main-thread queue once the engine goes.
    services_.ShutdownAds();
    engine_.reset();
}

Status App::Start() {
    if (auto opened = services_.Open(); !opened) return opened;
    engine_ = std::make_unique<Engine>(services_.engineDesc());
    // The hooks go in before the first scene loads, so they are already set during that load.
    SetFrameHooks();
    return engine_->LoadSceneNow(services_.options().scene);
}

bool App::quitRequested() const { return engine_->quitRequested(); }

void App::SetFrameHooks() {
    engine_->SetFrameHooks(
        {[this](Scene& s) {
             UiSystem& ui = services_.ui();
             const glm::vec2 window = services_.windowSize();
             ui.Layout(s, window, services_.ads().BannerSpace(window));
             ui.HandlePointer(s, frame_.state, frame_.pointerReleased);
             ui.HandleText(s, frame_.text, frame_.backspaces);
         },
         [this](Scene& s) {
             GlRenderer* gl = services_.gl();
             if (gl) {
                 gl->DrawScene(s, services_.window()->drawableSize());
                 services_.ui().Draw(s, *ImGui::GetBackgroundDrawList(), *gl);
                 services_.ui().DrawHidden(s, *ImGui::GetBackgroundDrawList(), *gl);
             }
             // The foreground list is drawn over the background list and the GUI's windows, so the
             // ads cover both.
             services_.ads().Draw(*ImGui::GetForegroundDrawList(), services_.windowSize());
             // Closes the ImGui frame opened in BeginGuiFrame even without a renderer; otherwise
             // the next NewFrame would meet an unfinished one.
             ImGui::Render();
             if (gl) gl->RenderImGui(ImGui::GetDrawData());
         },
         [this](Scene& s) {
             if (GlRenderer* gl = services_.gl()) gl->PrepareScene(s);
             services_.ui().PrepareImages();
         }});
    if (GlRenderer* gl = services_.gl()) gl->PrepareTextures(FaceTextureSizes());
}

void App::Frame(float dt, const ScriptedInput& scripted) {
    if (const int signal = QuitSignals::Received(); signal && !engine_->quitRequested()) {
        services_.log().Write(std::string("quitting on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
        engine_->Quit();
    }
    SceneInput input = ReadInput(scripted);
    HandOverSkinFile();

    HouseAds& ads = services_.ads();
    ads.Update(dt);
    // Read before HandlePointer, so a tap that ends a modal ad there is still routed as modal in
    // this frame.
    const bool modal = ads.Modal();
    const bool tookPointer = ads.HandlePointer(input.state.pointer, input.state.pointerPressed,
                                               input.pointerReleased, services_.windowSize());
    frame_ = RouteInput(std::move(input), {.modal = modal, .tookPointer = tookPointer});
    // What the ads took stays taken: a held pointer they let go of is not
    // held again when they go.
    input_ = frame_.state;

    BeginGuiFrame(dt);
    engine_->RunFrame(dt, frame_.state);
    if (SdlWindow* window = services_.window()) window->Swap();
}

SceneInput App::ReadInput(const ScriptedInput& scripted) {
    SceneInput input;
    if (SdlWindow* window = services_.window()) {
        // Injected before PollEvents, so this frame's poll can pick them up along with the real
        // events.
        if (scripted.press) window->InjectPointer(*scripted.press, true);
        if (scripted.move) window->InjectPointerMove(*scripted.move);
        if (scripted.release) window->InjectPointer(*scripted.release, false);
        if (scripted.drop) window->InjectDrop(*scripted.drop);
        WindowEvents events;
        window->PollEvents(input_, events);
        if (events.quit) engine_->Quit();
        input.pointerReleased = events.pointerReleased;
        input.text = std::move(events.text);
        input.backspaces = events.backspaces;
        if (events.droppedFile) skinFile_ = std::move(events.droppedFile);
    } else {
        // Pressed and back key last one frame, held persists: a press in frame 1 gives pressed and
        // held, frame 2 without script input only held, and a release in frame 3 clears held and
        // sets pointerReleased.
        input_.pointerPressed = false;
        input_.backKey = false;
        if (scripted.press) {
            input_.pointer = *scripted.press;
            input_.pointerPressed = input_.pointerHeld = true;
        }
        if (scripted.move) input_.pointer = *scripted.move;
        if (scripted.release) {
            input_.pointer = *scripted.release;
            input_.pointerHeld = false;
            input.pointerReleased = true;
        }
        if (scripted.drop) skinFile_ = scripted.drop;
    }
    if (scripted.backKey) input_.backKey = true;
    input.state = input_;
    input.text += scripted.text;
    return input;
}

void App::HandOverSkinFile() {
    if (!skinFile_) return;
    for (Component* component : engine_->scene()->AllComponents()) {
        auto* controller = dynamic_cast<SceneMainManager*>(component);
        if (!controller || !controller->started()) continue;
        // The exchange empties skinFile_, so a file is handed over once. While no controller has
        // started, this line is not reached and the path waits for a later frame.
        controller->ShowSkinFile(*std::exchange(skinFile_, std::nullopt));
        return;
    }
}

void App::BeginGuiFrame(float dt) {
    const glm::vec2 window = services_.windowSize();
    services_.picker().SetViewport(window);
    ImGuiIO& io = ImGui::GetIO();
    if (SdlWindow* sdl = services_.window()) {
        sdl->BeginImGuiFrame(input_);
    } else {
        io.DisplaySize = {window.x, window.y};
        io.MousePos = {input_.pointer.x, input_.pointer.y};
        // A press and a release scripted for the same frame leave held false but pressed true;
        // testing both still shows ImGui the button down.
        io.MouseDown[0] = input_.pointerHeld || input_.pointerPressed;
    }
    // The frame's own step, not the SDL backend's clock: frames run back to
    // back (a script's, or a browser's coarse clock) can read the same time
    // there, and ImGui takes no step of zero.
    io.DeltaTime = dt > 0 ? dt : 1e-4f;
    // NewFrame reads the IO fields, so size, pointer and time step have to be set before it.
    ImGui::NewFrame();
    services_.gui().BeginPass(services_.ui().guiScale());
}

}  // namespace dl
