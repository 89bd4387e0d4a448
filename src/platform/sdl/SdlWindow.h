#pragma once
// SdlWindow: the program's window, with the one OpenGL 3.3 core context that
// everything draws through, and the source of each frame's input.
//
// The window is portrait, 540 x 960 window pixels unless asked otherwise,
// resizable and high-DPI aware: windowSize() is in window pixels (the units
// of InputState::pointer), drawableSize() in framebuffer pixels (what the
// renderer draws into); they differ on high-DPI screens. It runs without a
// display under SDL_VIDEODRIVER=offscreen (EGL) and under xvfb-run; swaps do
// not wait for vertical sync when headless, but do wait until the frame
// before has been drawn, so at most one frame is queued in the driver.
//
// Per frame, in the app loop:
//   PollEvents(input, events)   before Engine::RunFrame(dt, input)
//   BeginImGuiFrame(input)      then ImGui::NewFrame()
//   Swap()                      after everything is drawn
//
// InputState stays the only input: scripted pointer actions (InjectPointer)
// go through the same event path as real ones, and Dear ImGui reads the
// pointer from the InputState that BeginImGuiFrame gets, so whatever the
// caller puts there is what every layer sees.
//
// Main thread only. The context is current on the main thread from Create()
// on, until another window's is made current; destroy everything that holds
// GL objects (the renderer) before the window.

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/Result.h"
#include "platform/Services.h"

struct SDL_Window;

namespace dl {

struct WindowDesc {
    std::string title = "Dressloft";
    glm::ivec2 size{540, 960};  // window pixels
};

// What a frame's events said beyond InputState.
struct WindowEvents {
    bool quit = false;             // the window was closed
    bool pointerReleased = false;  // the pointer went up this frame
    std::string text;              // typed this frame, UTF-8
    int backspaces = 0;            // Backspace presses this frame (repeats count)
    std::optional<std::string> droppedFile;  // the last file dropped on the window this frame
};

class SdlWindow {
public:
    // Starts SDL's video subsystem, opens the window and makes its context
    // current. Fails with SDL's reason when there is no display to open on
    // or no OpenGL 3.3 core context to be had.
    static Result<std::unique_ptr<SdlWindow>> Create(const WindowDesc& desc = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Reads every pending event. Clears the this-frame parts of `input`
    // (pointerPressed, backKey) and all of `events`, then applies the events
    // in order: a left button or touch going down sets pointerPressed and
    // pointerHeld, going up clears pointerHeld and sets pointerReleased (a
    // press and release in one frame leave pointerPressed set); Escape or
    // the Android back key sets backKey; a file dropped on the window is
    // droppedFile. Events also reach Dear ImGui once InitImGui() has run.
    void PollEvents(InputState& input, WindowEvents& events);
    // Queues a pointer move to `position` (window pixels, origin top-left,
    // rounded to whole pixels as SDL's events carry them) and a press (down)
    // or release there, for the next PollEvents.
    void InjectPointer(glm::vec2 position, bool down);
    // Queues a pointer move alone (a drag while held).
    void InjectPointerMove(glm::vec2 position);
    // Queues the drop of file `path` on the window.
    void InjectDrop(const std::string& path);

    void Swap();
    // Makes this window's context current again (after another window's).
    void MakeCurrent();

    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    bool headless() const { return headless_; }

    // Dear ImGui's SDL side, for the current ImGui context (which the
    // caller creates first and destroys after ShutdownImGui()).
    bool InitImGui();
    void ShutdownImGui();
    // Starts ImGui's platform frame, then sets its pointer from `input`.
    void BeginImGuiFrame(const InputState& input);

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool headless_ = false;
    void* previousFrame_ = nullptr;  // GLsync: the fence of the frame before, when headless
    bool imgui_ = false;
};

}  // namespace dl
