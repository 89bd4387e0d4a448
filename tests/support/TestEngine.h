#pragma once
// A headless engine for tests of scene components, built the way the
// program builds its own (platform and skin classes registered), on a
// scratch assets folder that links the built catalogue, templates, prefabs,
// scenes and materials, so that a test can add scene files and texture
// resources of its own without touching the build.
//
//   testkit::TestEngine t;
//   ASSERT_TRUE(t.LoadEmptyScene());
//   auto figure = t.Instantiate("ShowcaseFigure");
//   t.ui().raycastHits = 1;              // a UI element under the pointer
//   t.Tap(*figure.value());              // one frame with a press on it
//   EXPECT_EQ(t.logLines(), ...);
//
// The log goes to a CapturingLogSink, the settings to a file in a temp
// folder. UI answers and tap targets come from the fakes below.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PixelTexture.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "platform/UiEvents.h"

#include "TempDir.h"

namespace dl::testkit {

// UI event system whose answers the test sets. Records what it was asked.
class FakeUiEvents : public UiEvents {
public:
    bool pointerOverUi = false;  // answer of IsPointerOverUiElement()
    int raycastHits = 0;         // answer of RaycastAll()

    mutable int overUiQuestions = 0;
    mutable std::vector<glm::vec2> raycastPoints;

    bool IsPointerOverUiElement() const override {
        ++overUiQuestions;
        return pointerOverUi;
    }
    int RaycastAll(glm::vec2 screen) const override {
        raycastPoints.push_back(screen);
        return raycastHits;
    }
};

// Answers every pick with `target` (null: nothing under the pointer).
class FakeTapPicker : public TapPicker {
public:
    SceneObject* target = nullptr;
    std::vector<glm::vec2> asked;

    SceneObject* Pick(Scene&, glm::vec2 screen) override {
        asked.push_back(screen);
        return target;
    }
};

class TestEngine {
public:
    // `realAssets`: the built assets folder the scratch folder links to.
    explicit TestEngine(std::filesystem::path realAssets = DL_TEST_ASSETS);
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Engine& engine() { return *engine_; }
    // The current scene; a test failure (and a throw) when none is loaded.
    Scene& scene();
    SceneObject& root() { return scene().root(); }
    FakeUiEvents& ui() { return ui_; }
    FakeTapPicker& picker() { return picker_; }
    ResourceStore& resources() { return *resources_; }
    SettingsStore& settings() { return *settings_; }
    Log& log() { return log_; }
    const std::filesystem::path& assetsDir() const { return assets_; }

    const std::vector<std::string>& logLines() const { return sink_->lines(); }
    void ClearLog() { sink_->Clear(); }

    // Loads scene `name` from the scratch assets (the built scenes are there).
    Status LoadScene(const std::string& name);
    // Writes scenes/<name>.json with `json` and loads it.
    Status LoadSceneJson(const std::string& name, std::string_view json);
    // A scene with no objects, to place prefabs in.
    Status LoadEmptyScene();
    // Writes prefabs/<name>.json with `json`.
    void AddPrefab(const std::string& name, std::string_view json);
    // Places prefab `name` under `parent` (the scene root when null).
    Result<SceneObject*> Instantiate(std::string_view prefab, SceneObject* parent = nullptr);
    // Writes `texture` as the PNG of resource `path` ("Test/Coords") and
    // returns `path`. Use a folder of your own: Skins/ is the real catalogue.
    std::string AddTexture(const std::string& path, const PixelTexture& texture);

    // One frame of `dt` seconds.
    void RunFrame(const InputState& input = {}, float dt = 1.0f / 60.0f);
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) RunFrame();
    }
    // One frame in which the pointer goes down at `pointer` over `target`
    // (the picker answers with it for that frame).
    void Tap(SceneObject& target, glm::vec2 pointer = {120.0f, 340.0f});

private:
    TempDir dir_{"dl-engine"};
    std::filesystem::path assets_;
    std::shared_ptr<CapturingLogSink> sink_;
    Log log_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<SettingsStore> settings_;
    ComponentRegistry registry_;
    FakeUiEvents ui_;
    FakeTapPicker picker_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace dl::testkit
