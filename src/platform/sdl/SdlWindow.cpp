/*
 * Opens the SDL window and its GL context, turns SDL's events into InputState and WindowEvents,
 * and presents frames. Injected input goes into SDL's own queue, so the next PollEvents handles it
 * along the same path as a real pointer or drop. ImGui is optional: once InitImGui succeeds,
 * PollEvents passes it the events and BeginImGuiFrame gives it the pointer from InputState, until
 * ShutdownImGui.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <cmath>
#include <string_view>

namespace dl {
namespace {

// The scancode is tested as well as the symbol, since a keyboard layout can map the same physical
// key to another symbol.
bool IsBackKey(const SDL_Keysym& key) {
    return key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK || key.scancode == SDL_SCANCODE_AC_BACK;
}

glm::vec2 PointOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Create(const WindowDesc& desc) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Error{std::string("cannot start SDL video: ") + SDL_GetError()};
    }
    // Made as soon as video has started, so each later error return runs the destructor, which
    // frees what exists so far and stops the subsystem.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    // These SDL drivers show nothing on a screen; Swap and the swap interval depend on this flag.
    w->headless_ = name == "offscreen" || name == "dummy";

#ifdef __EMSCRIPTEN__
    // WebGL 2, its canvas antialiased by the browser.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    constexpr int kMinor = 0;
    constexpr int kProfile = SDL_GL_CONTEXT_PROFILE_ES;
    constexpr const char* kContextName = "OpenGL ES 3.0 (WebGL 2)";
#else
    constexpr int kMinor = 3;
    constexpr int kProfile = SDL_GL_CONTEXT_PROFILE_CORE;
    constexpr const char* kContextName = "OpenGL 3.3 core";
#endif
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    w->window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  desc.size.x, desc.size.y,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                      SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) return Error{std::string("cannot open a window: ") + SDL_GetError()};
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        return Error{std::string("cannot create an ") + kContextName + " context: " + SDL_GetError()};
    }
    // Epoxy gives the version as ten times the major plus the minor, so 3.3 is 33 and 30 + kMinor
    // is the least accepted. Desktop GL and GL ES are told apart first, since their version
    // numbers do not compare. Both calls need a current context, which SDL_GL_CreateContext has
    // just made.
    if (epoxy_is_desktop_gl() != (kProfile != SDL_GL_CONTEXT_PROFILE_ES) || epoxy_gl_version() < 30 + kMinor) {
        return Error{"the OpenGL context is version " + std::to_string(epoxy_gl_version()) +
                     ", not " + kContextName + " or later"};
    }
    // A headless swap has no display to wait for; elsewhere a failure to get
    // vsync only costs power, so it is not an error.
    SDL_GL_SetSwapInterval(w->headless_ ? 0 : 1);
    return w;
}

// Also runs on a window that Create gave up on, so each part is checked before it is freed. The
// fence needs its context current, and the context goes before the window it was made for.
SdlWindow::~SdlWindow() {
    // Only while ImGui's context lives; its backend data goes with it.
    if (imgui_ && ImGui::GetCurrentContext()) ShutdownImGui();
    if (previousFrame_) {
        SDL_GL_MakeCurrent(window_, context_);
        glDeleteSync(static_cast<GLsync>(previousFrame_));
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Presses, the back key and the window events last for one call, so they are cleared first. The
// pointer's position and pointerHeld carry over, because SDL reports changes and not a button that
// is still down. A press and release within one call leave pointerPressed true and pointerHeld
// false.
void SdlWindow::PollEvents(InputState& input, WindowEvents& events) {
    input.pointerPressed = false;
    input.backKey = false;
    events = {};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // ImGui sees each event, and the switch below handles it all the same; nothing is held
        // back when ImGui uses it.
        if (imgui_) ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT: events.quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.quit = true;
                break;
            case SDL_MOUSEMOTION: input.pointer = PointOf(e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                input.pointer = PointOf(e.button.x, e.button.y);
                input.pointerPressed = true;
                input.pointerHeld = true;
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                input.pointer = PointOf(e.button.x, e.button.y);
                input.pointerHeld = false;
                events.pointerReleased = true;
                break;
            case SDL_KEYDOWN:
                // A held back key counts once, while a held backspace counts again at each repeat
                // and so goes on deleting.
                if (IsBackKey(e.key.keysym) && !e.key.repeat) input.backKey = true;
                if (e.key.keysym.sym == SDLK_BACKSPACE) ++events.backspaces;
                break;
            // One call may bring several text events, so they are joined in order.
            case SDL_TEXTINPUT: events.text += e.text.text; break;
            case SDL_DROPFILE:
                if (!e.drop.file) break;
                events.droppedFile = e.drop.file;
                // SDL leaves the file name to whoever takes the event. When several files are
                // dropped within one call, the last one stays.
                SDL_free(e.drop.file);
                break;
            default: break;
        }
    }
}

// The move is pushed before the button, so the pointer is already in place when the press or
// release is handled, as with a real mouse. Nothing changes in InputState until PollEvents runs.
void SdlWindow::InjectPointer(glm::vec2 position, bool down) {
    const Uint32 id = SDL_GetWindowID(window_);
    const int x = static_cast<int>(std::lround(position.x));
    const int y = static_cast<int>(std::lround(position.y));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = id;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = x;
    button.button.y = y;
    SDL_PushEvent(&button);
}

void SdlWindow::InjectPointerMove(glm::vec2 position) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(window_);
    move.motion.x = static_cast<int>(position.x);
    move.motion.y = static_cast<int>(position.y);
    SDL_PushEvent(&move);
}

void SdlWindow::InjectDrop(const std::string& path) {
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = SDL_GetWindowID(window_);
    // Freed by PollEvents, as SDL's own drops are.
    drop.drop.file = SDL_strdup(path.c_str());
    // SDL_PushEvent returns 1 when the event was queued. Otherwise PollEvents will never see it,
    // and the copy has to be freed here.
    if (SDL_PushEvent(&drop) != 1) SDL_free(drop.drop.file);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
    if (!headless_) return;
    // An offscreen swap neither presents nor waits, so nothing would hold
    // the loop back: a software GL then queues frame after frame, each with
    // its own command bins, and memory grows by hundreds of megabytes. Like
    // a display's swap chain, allow one frame in flight.
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The wait is for the frame before, not the one just submitted, so the CPU can work one frame
    // ahead. The first swap has no earlier fence and does not wait.
    if (previousFrame_) {
        glClientWaitSync(static_cast<GLsync>(previousFrame_), GL_SYNC_FLUSH_COMMANDS_BIT,
                         GL_TIMEOUT_IGNORED);
        glDeleteSync(static_cast<GLsync>(previousFrame_));
    }
    previousFrame_ = drawn;
}

void SdlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

// In the window units that SDL's mouse positions use. On a high-DPI display drawableSize can be
// larger: a window of 800x600 may have 1600x1200 pixels to draw.
glm::ivec2 SdlWindow::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

// Returns true again when already started. Without an ImGui context it returns false and changes
// nothing, so it can be called again once there is one.
bool SdlWindow::InitImGui() {
    if (imgui_ || !ImGui::GetCurrentContext()) return imgui_;
    imgui_ = ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    return imgui_;
}

void SdlWindow::ShutdownImGui() {
    if (!imgui_) return;
    ImGui_ImplSDL2_Shutdown();
    imgui_ = false;
}

void SdlWindow::BeginImGuiFrame(const InputState& input) {
    if (!imgui_) return;
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Written after the backend's own NewFrame, so that the pointer in InputState has the last
    // word over what the backend set.
    io.MousePos = ImVec2(input.pointer.x, input.pointer.y);
    // A click that began and ended within one PollEvents is no longer held; counting the press as
    // well lets ImGui see the button down for a frame.
    io.MouseDown[0] = input.pointerHeld || input.pointerPressed;
}

}  // namespace dl
