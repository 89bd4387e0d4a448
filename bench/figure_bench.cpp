// Figures in a real scene: the showcase figure (the ShowcaseFigure prefab,
// twelve boxes, 72 faces) taking a skin, and a page of ten catalogue figures
// (CatalogueFigure prefabs) filled from the ResourceStore, with the store
// warm and cold.
//
// Each benchmark builds its own headless engine on the built assets folder
// before timing starts: the Figures scene is loaded and the figures are
// placed in it. Nothing is drawn; the work measured is the CPU
// side of showing a skin.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "platform/ComponentClass.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "skin/Body.h"
#include "skin/BodyPart.h"
#include "skin/CubeDude.h"
#include "skin/Surface.h"

#include "BenchAssets.h"

namespace {

using benchassets::AssetsDir;
using benchassets::kCurrentSkin;
using benchassets::kLegacySkin;

constexpr int kPageSize = 10;

// A headless engine on the assets folder with the Figures scene loaded. The
// settings live in a fresh temporary folder that is removed afterwards;
// every log line is captured so a benchmark can tell that nothing failed.
class World {
public:
    World()
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("dressloft-bench-" + std::to_string(std::random_device{}()))),
          resources_(std::make_unique<dl::ResourceStore>(AssetsDir())),
          settings_(dl::SettingsFile(dataDir_), log_) {
        dl::RegisterAppClasses(registry_);
        engine_ = std::make_unique<dl::Engine>(
            dl::EngineDesc{log_, *resources_, settings_, registry_, AssetsDir()});
        if (auto st = engine_->LoadSceneNow("Figures"); !st) error_ = st.error().message;
    }
    ~World() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Empty when the scene loaded and nothing has been logged.
    std::string Problem() const {
        if (!error_.empty()) return error_;
        if (!sink_->lines().empty()) return "logged: " + sink_->lines().front();
        return {};
    }

    dl::Engine& engine() { return *engine_; }
    dl::Scene& scene() { return *engine_->scene(); }
    dl::ResourceStore& resources() { return *resources_; }

    // Replaces the store with an empty one in place: the engine keeps its
    // reference, every cached texture is dropped.
    void ResetResources() { *resources_ = dl::ResourceStore(AssetsDir()); }

    std::shared_ptr<const dl::PixelTexture> Skin(int id) {
        auto tex = resources_->LoadTexture("Skins/" + std::to_string(id));
        if (!tex) {
            error_ = tex.error().message;
            return nullptr;
        }
        return tex.value();
    }

private:
    std::filesystem::path dataDir_;
    std::shared_ptr<dl::CapturingLogSink> sink_ = std::make_shared<dl::CapturingLogSink>();
    dl::Log log_{sink_};
    std::unique_ptr<dl::ResourceStore> resources_;
    dl::SettingsStore settings_;
    dl::ComponentRegistry registry_;
    std::unique_ptr<dl::Engine> engine_;
    std::string error_;
};

bool Check(benchmark::State& state, const World& world) {
    const std::string problem = world.Problem();
    if (problem.empty()) return true;
    state.SkipWithError(problem.c_str());
    return false;
}

// The body of a ShowcaseFigure placed in the scene, with all 72 faces
// created, or null.
dl::Body* ShowcaseBody(World& world) {
    auto placed = world.engine().loader().Instantiate("ShowcaseFigure", world.scene().root());
    auto* body = placed ? placed.value()->GetComponentInChildren<dl::Body>() : nullptr;
    if (!body || body->parts.size() != 12) return nullptr;
    for (dl::BodyPart* part : body->parts) {
        if (!part || part->surfaces.size() != 6) return nullptr;
        for (dl::Surface* s : part->surfaces) {
            if (!s || !s->faceTexture) return nullptr;
        }
    }
    return body;
}

// Whether every face shows its rectangle of the body's current skin.
bool FacesMatchSkin(const dl::Body& body) {
    const dl::PixelTexture& skin = *body.skinTexture;
    for (const dl::BodyPart* part : body.parts) {
        for (const dl::Surface* s : part->surfaces) {
            const dl::PixelTexture& face = *s->faceTexture;
            for (int y = 0; y < face.height(); ++y) {
                for (int x = 0; x < face.width(); ++x) {
                    if (!(face.GetPixel(x, y) == skin.GetPixel(s->x + x, s->y + y))) return false;
                }
            }
        }
    }
    return true;
}

void BM_ShowcaseLoadSkin(benchmark::State& state) {
    World world;
    if (!Check(state, world)) return;
    dl::Body* body = ShowcaseBody(world);
    if (!body) {
        state.SkipWithError("cannot place a ShowcaseFigure with 72 created faces");
        return;
    }
    const int id = static_cast<int>(state.range(0));
    auto skin = world.Skin(id);
    if (!Check(state, world)) return;

    body->LoadSkin(skin);
    if (!FacesMatchSkin(*body) || !Check(state, world)) {
        state.SkipWithError("the faces do not show the skin");
        return;
    }
    for (auto _ : state) {
        body->LoadSkin(skin);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 72);
    state.SetLabel(id == kLegacySkin ? "64x32, 72 faces" : "64x64, 72 faces");
}
BENCHMARK(BM_ShowcaseLoadSkin)->Arg(kCurrentSkin)->Arg(kLegacySkin);

// Ten catalogue figures placed under one "Page" object of the scene.
// The page's figures; none (and the benchmark skipped) when one cannot be
// placed.
std::vector<dl::CubeDude*> PlacePage(World& world, benchmark::State& state) {
    std::vector<dl::CubeDude*> figures;
    dl::SceneObject& page = world.scene().root().CreateChild("Page");
    for (int i = 0; i < kPageSize; ++i) {
        auto placed = world.engine().loader().Instantiate("CatalogueFigure", page);
        auto* dude = placed ? placed.value()->GetComponent<dl::CubeDude>() : nullptr;
        if (!dude || !dude->renderer) {
            state.SkipWithError("cannot place ten CatalogueFigure prefabs");
            return {};
        }
        figures.push_back(dude);
    }
    return figures;
}

// Page 0 of the catalogue: skins 0-9, one of them (3) legacy.
std::vector<std::string> PagePaths() {
    std::vector<std::string> paths;
    for (int i = 0; i < kPageSize; ++i) paths.push_back("Skins/" + std::to_string(i));
    return paths;
}

void FillPage(const std::vector<dl::CubeDude*>& figures, const std::vector<std::string>& paths) {
    for (std::size_t i = 0; i < figures.size(); ++i) figures[i]->LoadSkinResource(paths[i]);
}

bool PageShown(const std::vector<dl::CubeDude*>& figures) {
    for (dl::CubeDude* f : figures) {
        const auto& tex = f->renderer->material().mainTexture;
        if (!tex || tex->width() != 64 || tex->height() != 64) return false;
    }
    return true;
}

// Ten LoadSkinResource calls on a store that already holds the page's skins.
void BM_PageFillWarm(benchmark::State& state) {
    World world;
    if (!Check(state, world)) return;
    const auto figures = PlacePage(world, state);
    if (figures.empty()) return;
    const auto paths = PagePaths();
    FillPage(figures, paths);  // fills the cache
    if (!PageShown(figures) || !Check(state, world)) {
        state.SkipWithError("the page did not fill");
        return;
    }
    for (auto _ : state) {
        FillPage(figures, paths);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPageSize);
    state.SetLabel("10 figures, cached skins");
}
BENCHMARK(BM_PageFillWarm);

// The same page from an empty store each time: reading and decoding the ten
// PNG files is part of the work. Swapping the store is left out of the time.
void BM_PageFillCold(benchmark::State& state) {
    World world;
    if (!Check(state, world)) return;
    const auto figures = PlacePage(world, state);
    if (figures.empty()) return;
    const auto paths = PagePaths();
    for (auto _ : state) {
        state.PauseTiming();
        world.ResetResources();
        state.ResumeTiming();
        FillPage(figures, paths);
        benchmark::ClobberMemory();
    }
    if (!PageShown(figures) || world.resources().cachedCount() != kPageSize ||
        !Check(state, world)) {
        state.SkipWithError("the page did not fill");
        return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPageSize);
    state.SetLabel("10 figures, PNG read and decode included");
}
BENCHMARK(BM_PageFillCold);

}  // namespace
