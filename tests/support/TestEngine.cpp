#include "TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "PngFiles.h"
#include "ScratchAssets.h"
#include "skin/SkinClasses.h"

namespace dl::testkit {
namespace fs = std::filesystem;

TestEngine::TestEngine(fs::path realAssets)
    : assets_(dir_ / "assets"), sink_(std::make_shared<CapturingLogSink>()), log_(sink_) {
    fs::create_directory(assets_);
    MirrorAssets(realAssets, assets_);
    resources_ = std::make_unique<ResourceStore>(assets_);
    settings_ = std::make_unique<SettingsStore>(dir_ / "data" / "settings.json", log_);
    RegisterPlatformClasses(registry_);
    RegisterSkinClasses(registry_);
    engine_ = std::make_unique<Engine>(
        EngineDesc{log_, *resources_, *settings_, registry_, assets_, &ui_, &picker_});
}

TestEngine::~TestEngine() {
    // The scene's components may refer to the services; they go first.
    engine_.reset();
}

Scene& TestEngine::scene() {
    if (!engine_->scene()) {
        ADD_FAILURE() << "no scene is loaded";
        throw std::logic_error("no scene is loaded");
    }
    return *engine_->scene();
}

Status TestEngine::LoadScene(const std::string& name) { return engine_->LoadSceneNow(name); }

Status TestEngine::LoadSceneJson(const std::string& name, std::string_view json) {
    const fs::path file = assets_ / "scenes" / (name + ".json");
    fs::remove(file);  // may be a link to a built scene
    WriteTextFile(file, json);
    return LoadScene(name);
}

Status TestEngine::LoadEmptyScene() { return LoadSceneJson("Empty", R"({"objects": []})"); }

void TestEngine::AddPrefab(const std::string& name, std::string_view json) {
    const fs::path file = assets_ / "prefabs" / (name + ".json");
    fs::remove(file);
    WriteTextFile(file, json);
}

Result<SceneObject*> TestEngine::Instantiate(std::string_view prefab, SceneObject* parent) {
    return engine_->loader().Instantiate(prefab, parent ? *parent : root());
}

std::string TestEngine::AddTexture(const std::string& path, const PixelTexture& texture) {
    const fs::path file = assets_ / (path + ".png");
    if (fs::is_symlink(file.parent_path())) {
        ADD_FAILURE() << "resource folder of " << path << " belongs to the build";
        return path;
    }
    fs::create_directories(file.parent_path());
    WritePngFile(file, texture);
    return path;
}

void TestEngine::RunFrame(const InputState& input, float dt) { engine_->RunFrame(dt, input); }

void TestEngine::Tap(SceneObject& target, glm::vec2 pointer) {
    picker_.target = &target;
    InputState input;
    input.pointer = pointer;
    input.pointerPressed = true;
    input.pointerHeld = true;
    RunFrame(input);
    picker_.target = nullptr;
}

}  // namespace dl::testkit
