/*
 * Builds a whole engine over a scratch assets folder and runs it one frame at a time with made-up
 * input. Frame stores its arguments in members, and the hooks installed by the constructor read
 * them back while RunFrame is under way. Press, Drag and Release are single frames that differ in
 * their pointer flags. Handlers of the test classes reach the engine's journal through a static
 * pointer, so only one UiEngine should be alive at a time.
 */
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <stdexcept>

#include "platform/ui/UiKit.h"
#include "skin/SkinClasses.h"
#include "tests/support/PngFiles.h"

namespace dl::uitest {
namespace fs = std::filesystem;

void Listener::Describe(ClassBuilder<Listener>& c) {
    c.Handler("Ping", &Listener::Ping)
        .Handler("Hold", &Listener::Hold)
        .Handler("Unhold", &Listener::Unhold)
        .Handler("Pick", &Listener::Pick);
}

void Echo::Describe(ClassBuilder<Echo>& c) { c.Handler("Ping", &Echo::Ping); }

UiEngine::UiEngine(glm::vec2 window, bool withGui)
    : assets_(dir_ / "assets"), sink_(std::make_shared<CapturingLogSink>()), log_(sink_), window_(window) {
    fs::create_directory(assets_);
    for (const auto& entry : fs::directory_iterator(DL_TEST_ASSETS)) {
        const std::string name = entry.path().filename().string();
        // The scenes folder is not linked but created for real below, so that LoadSceneJson writes
        // Test.json into the scratch folder and not through a link into the built assets.
        if (name == "scenes") continue;
        fs::create_symlink(fs::absolute(entry.path()), assets_ / name);
    }
    fs::create_directory(assets_ / "scenes");
    resources_ = std::make_unique<ResourceStore>(assets_);
    settings_ = std::make_unique<SettingsStore>(dir_ / "data" / "settings.json", log_);
    RegisterPlatformClasses(registry_);
    RegisterUiClasses(registry_);
    RegisterSkinClasses(registry_);
    registry_.Register<Listener>("Listener");
    registry_.Register<Echo>("Echo");
    Listener::journal = &journal_;
    // Without a GUI this stays empty, and both Frame and the draw hook test it before they touch
    // ImGui.
    if (withGui) imgui_.emplace();
    engine_ = std::make_unique<Engine>(EngineDesc{log_, *resources_, *settings_, registry_, assets_, &ui_,
                                                  &picker_, nullptr, withGui ? &gui_ : nullptr});
    // The hooks capture this and the engine is given pointers to members, so a UiEngine must stay
    // where it was built. Layout comes first, so that pointer and text handling work on the
    // current window size.
    engine_->SetFrameHooks({[this](Scene& s) {
                                ui_.Layout(s, window_);
                                ui_.HandlePointer(s, input_, released_);
                                ui_.HandleText(s, typed_, backspaces_);
                            },
                            [this](Scene& s) {
                                if (imgui_) ui_.Draw(s, *ImGui::GetBackgroundDrawList(), renderer_);
                            }});
}

UiEngine::~UiEngine() {
    // The engine goes first, while the journal and the other members it uses still exist. Clearing
    // the pointer afterwards keeps a later handler from writing into a destroyed vector.
    engine_.reset();
    Listener::journal = nullptr;
}

Status UiEngine::LoadSceneJson(std::string_view json) {
    testkit::WriteTextFile(assets_ / "scenes" / "Test.json", json);
    return engine_->LoadSceneNow("Test");
}

Scene& UiEngine::scene() {
    if (!engine_->scene()) {
        ADD_FAILURE() << "no scene is loaded";
        // A reference cannot express "no scene", so after recording the failure the call has to
        // leave by throwing.
        throw std::logic_error("no scene is loaded");
    }
    return *engine_->scene();
}

Result<SceneObject*> UiEngine::Instantiate(std::string_view prefab, SceneObject& parent) {
    return engine_->loader().Instantiate(prefab, parent);
}

std::string UiEngine::AddTexture(const std::string& path, const PixelTexture& texture) {
    // The first folder in path should be one the assets do not have: existing top-level folders
    // are links, and a file placed under them would land in the built assets.
    const fs::path file = assets_ / (path + ".png");
    fs::create_directories(file.parent_path());
    testkit::WritePngFile(file, texture);
    return path;
}

void UiEngine::Frame(const InputState& input, bool released, std::string typed, int backspaces) {
    // These must be set before RunFrame, because the UI hook takes them from the members and not
    // from RunFrame's arguments.
    input_ = input;
    released_ = released;
    typed_ = std::move(typed);
    backspaces_ = backspaces;
    const float dt = 1.0f / 60.0f;
    if (imgui_) {
        // ImGui reads size, time step and mouse in NewFrame, so they are filled in before it.
        // Render closes the frame only after RunFrame, since the draw hook still adds to the
        // background list.
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = dt;
        io.DisplaySize = ImVec2(window_.x, window_.y);
        io.MousePos = ImVec2(input.pointer.x, input.pointer.y);
        io.MouseDown[0] = input.pointerPressed || input.pointerHeld;
        ImGui::NewFrame();
        gui_.BeginPass(ui_.guiScale());
    }
    engine_->RunFrame(dt, input);
    if (imgui_) ImGui::Render();
}

void UiEngine::Press(glm::vec2 p) {
    InputState in;
    in.pointer = p;
    in.pointerPressed = true;
    in.pointerHeld = true;
    Frame(in);
}

void UiEngine::Drag(glm::vec2 p) {
    InputState in;
    in.pointer = p;
    in.pointerHeld = true;
    Frame(in);
}

void UiEngine::Release(glm::vec2 p) {
    InputState in;
    in.pointer = p;
    // Neither pressed nor held is set here; the release itself travels as Frame's separate flag.
    Frame(in, true);
}

}  // namespace dl::uitest
