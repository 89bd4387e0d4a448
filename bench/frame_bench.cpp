// Whole drawn frames, as the app runs them: a page of animated catalogue
// figures (CatalogueFigure prefabs, which carry the "Figure" Animator) in
// the World prefab the scenes stand in, under a camera, a canvas of UI (a
// header, ten head pictures of the page's skins and three buttons) drawn
// through Dear ImGui, in a 540x960 offscreen window on whatever GL the
// machine has (llvmpipe here). One iteration is one frame: events, the
// engine's frame with its UI and draw hooks, the swap, and glFinish so the
// GPU's share is counted.
//
// BM_Frame, args {figures, showcase, msaa}: 10, 50 and 200 figures; 10
// figures with the showcase figure (72 faces, both layers) beside them; 10
// figures with the 3D multisampled as a GPU draws it (msaa 1; with 0 the
// renderer multisamples only on a GPU).
// BM_ShowcaseSkinSwap: the 10 figures and the showcase, which takes another
// skin every frame (72 face textures uploaded with their mipmaps).
// Counter "draw_calls": draw calls of the scene per frame (the UI is extra).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <imgui.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "platform/Animator.h"
#include "platform/ComponentClass.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ResourceStore.h"
#include "platform/SceneObject.h"
#include "platform/SettingsStore.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/UiSystem.h"
#include "skin/Character.h"
#include "skin/FigureMesh.h"
#include "skin/SkinLayout.h"

#include "BenchAssets.h"

namespace {

using benchassets::AssetsDir;

namespace fs = std::filesystem;

// The scene: figures in a grid facing the camera, which stands back far
// enough to see them all in portrait. `heads`: the head picture of each of
// the first ten skins.
std::string PageScene(int figures, bool showcase, const std::vector<dl::PixelRect>& heads) {
    const int cols = figures <= 10 ? 2 : static_cast<int>(std::ceil(std::sqrt(figures * 0.6)));
    const int rows = (figures + cols - 1) / cols;
    const float cellW = 1.2f, cellH = 2.4f;
    const float halfH = rows * cellH / 2, halfW = (cols + (showcase ? 2 : 0)) * cellW / 2;
    const float tanHalf = std::tan(0.5f * 50.0f * 3.14159265f / 180.0f);
    const float distance = std::max(halfH / tanHalf, halfW / (tanHalf * 540.0f / 960.0f)) + 1.0f;

    std::ostringstream s;
    s << R"({"objects": [
      {"name": "Camera", "position": [0, )" << halfH << ", " << -distance << R"(],
       "components": [{"class": "Camera", "fieldOfView": 50, "farClip": 80,
                       "clearColor": [0.53, 0.76, 0.96]}]},
      {"prefab": "World", "name": "World"})";
    for (int i = 0; i < figures; ++i) {
        const float x = (i % cols - (cols - 1) / 2.0f) * cellW;
        const float y = (rows - 1 - i / cols) * cellH + 0.2f;
        s << R"(, {"prefab": "CatalogueFigure", "name": "Figure)" << i << R"(", "position": [)"
          << x << ", " << y << R"(, 0], "overrides": {"#CubeDude.skinName": ")" << i % 980
          << R"("}})";
    }
    if (showcase) {
        s << R"(, {"prefab": "ShowcaseFigure", "name": "Showcase", "position": [)"
          << -(cols / 2.0f + 1) * cellW << ", " << halfH - 1 << ", 0]}";
    }
    s << R"(, {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [480, 854]}],
       "children": [
        {"name": "Header", "components": [
          {"class": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 60]},
          {"class": "Image", "color": [0.2, 0.25, 0.3, 0.9]}],
         "children": [{"name": "Title", "components": [
          {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
          {"class": "Text", "text": "Skins", "fontSize": 28, "alignment": "center", "shadow": true}]}]})";
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const dl::PixelRect& r = heads[i];
        s << R"(, {"name": "Head)" << i << R"(", "components": [
          {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [)" << 8 + i * 47 << R"(, 80], "sizeDelta": [40, 40]},
          {"class": "Image", "sprite": {"texture": "Skins/)" << i << R"(", "rect": [)" << r.x
          << ", " << r.y << ", " << r.width << ", " << r.height << R"(]},
           "raycastTarget": true}]})";
    }
    for (int i = 0; i < 3; ++i) {
        s << R"(, {"name": "Button)" << i << R"(", "components": [
          {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [)" << 12 + i * 156 << R"(, 12], "sizeDelta": [144, 56]},
          {"class": "Image", "color": [0.95, 0.6, 0.2, 1], "cornerRadius": 8, "raycastTarget": true},
          {"class": "Button"}],
         "children": [{"name": "Label", "components": [
          {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]},
          {"class": "Text", "text": "Button", "fontSize": 22, "alignment": "center"}]}]})";
    }
    s << "]}]}";
    return s.str();
}

// An engine on a scratch assets folder that links the built one and adds
// the page scene, drawn into an offscreen window the way the app draws.
class FrameWorld {
public:
    FrameWorld(int figures, bool showcase, bool multisampled = false)
        : dir_(fs::temp_directory_path() /
               ("dressloft-frame-bench-" + std::to_string(std::random_device{}()))),
          resources_(dir_ / "assets"),
          settings_(dl::SettingsFile(dir_ / "data"), log_) {
        fs::create_directories(dir_ / "assets" / "scenes");
        for (const auto& entry : fs::directory_iterator(AssetsDir())) {
            if (entry.path().filename() == "scenes") continue;
            fs::create_symlink(fs::absolute(entry.path()), dir_ / "assets" / entry.path().filename());
        }
        std::vector<dl::PixelRect> heads;
        for (int i = 0; i < 10; ++i) {
            auto skin = resources_.LoadTexture("Skins/" + std::to_string(i));
            heads.push_back(dl::skin::HeadPictureRect(skin ? skin.value()->height() : 64));
        }
        std::ofstream(dir_ / "assets" / "scenes" / "Page.json") << PageScene(figures, showcase, heads);

        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto window = dl::SdlWindow::Create({"frame bench", {540, 960}});
        if (!window) {
            error_ = window.error().message;
            return;
        }
        window_ = std::move(window.value());
        auto renderer = dl::GlRenderer::Create(
            log_, resources_,
            multisampled ? dl::GlRenderer::Multisampling::Always : dl::GlRenderer::Multisampling::OnHardware);
        if (!renderer) {
            error_ = renderer.error().message;
            return;
        }
        renderer_ = std::move(renderer.value());
        if (auto added = dl::AddSkinMeshes(renderer_->meshes()); !added) {
            error_ = added.error().message;
            return;
        }
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        if (!window_->InitImGui() || !renderer_->InitImGui()) {
            error_ = "cannot start Dear ImGui";
            return;
        }

        dl::RegisterAppClasses(registry_);
        engine_ = std::make_unique<dl::Engine>(
            dl::EngineDesc{log_, resources_, settings_, registry_, dir_ / "assets", &ui_});
        engine_->SetFrameHooks({[this](dl::Scene& s) {
                                    ui_.Layout(s, glm::vec2(window_->windowSize()));
                                    ui_.HandlePointer(s, input_, events_.pointerReleased);
                                },
                                [this](dl::Scene& s) {
                                    renderer_->DrawScene(s, window_->drawableSize());
                                    ui_.Draw(s, *ImGui::GetBackgroundDrawList(), *renderer_);
                                    ImGui::Render();
                                    renderer_->RenderImGui(ImGui::GetDrawData());
                                },
                                [this](dl::Scene& s) { renderer_->PrepareScene(s); }});
        if (auto st = engine_->LoadSceneNow("Page"); !st) {
            error_ = st.error().message;
            return;
        }
        // Every figure must be animated, or the page is not the app's.
        for (int i = 0; i < figures; ++i) {
            auto* figure = engine_->scene()->Find("Figure" + std::to_string(i));
            auto* animator = figure ? figure->GetComponent<dl::Animator>() : nullptr;
            if (!animator || !animator->loaded()) {
                error_ = "figure " + std::to_string(i) + " has no working Animator";
                return;
            }
        }
        if (showcase) ShowcaseSkin(0);
    }

    void ShowcaseSkin(int id) {
        engine_->scene()->Find("Showcase")->GetComponent<dl::Character>()->LoadSkinResource(
            "Skins/" + std::to_string(id));
    }

    ~FrameWorld() {
        engine_.reset();
        if (ImGui::GetCurrentContext()) {
            if (renderer_) renderer_->ShutdownImGui();
            if (window_) window_->ShutdownImGui();
            ImGui::DestroyContext();
        }
        renderer_.reset();
        window_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void Frame() {
        window_->PollEvents(input_, events_);
        window_->BeginImGuiFrame(input_);
        ImGui::NewFrame();
        engine_->RunFrame(1.0f / 60.0f, input_);
        window_->Swap();
        glFinish();
    }

    // Empty when the world is up and nothing was logged.
    std::string Problem() const {
        if (!error_.empty()) return error_;
        if (!sink_->lines().empty()) return "logged: " + sink_->lines().front();
        return {};
    }
    int drawCalls() const { return renderer_->drawCalls(); }

private:
    fs::path dir_;
    std::shared_ptr<dl::CapturingLogSink> sink_ = std::make_shared<dl::CapturingLogSink>();
    dl::Log log_{sink_};
    dl::ResourceStore resources_;
    dl::SettingsStore settings_;
    dl::ComponentRegistry registry_;
    dl::UiSystem ui_;
    dl::InputState input_;
    dl::WindowEvents events_;
    std::unique_ptr<dl::SdlWindow> window_;
    std::unique_ptr<dl::GlRenderer> renderer_;
    std::unique_ptr<dl::Engine> engine_;
    std::string error_;
};

void BM_Frame(benchmark::State& state) {
    const int figures = static_cast<int>(state.range(0));
    FrameWorld world(figures, state.range(1) != 0, state.range(2) != 0);
    // The first frames upload textures and compile shader variants.
    for (int i = 0; i < 3 && world.Problem().empty(); ++i) world.Frame();
    if (const std::string problem = world.Problem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) world.Frame();
    state.counters["draw_calls"] = world.drawCalls();
}
void BM_ShowcaseSkinSwap(benchmark::State& state) {
    FrameWorld world(10, true);
    for (int i = 0; i < 10 && world.Problem().empty(); ++i) {
        world.ShowcaseSkin(i);
        world.Frame();
    }
    if (const std::string problem = world.Problem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    int skin = 0;
    for (auto _ : state) {
        world.ShowcaseSkin(skin);
        skin = (skin + 1) % 10;
        world.Frame();
    }
    state.counters["draw_calls"] = world.drawCalls();
}
BENCHMARK(BM_ShowcaseSkinSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_Frame)
    ->ArgNames({"figures", "showcase", "msaa"})
    ->Args({10, 0, 0})
    ->Args({10, 0, 1})
    ->Args({50, 0, 0})
    ->Args({200, 0, 0})
    ->Args({10, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
