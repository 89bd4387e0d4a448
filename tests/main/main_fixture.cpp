#include "main_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "app/AppClasses.h"
#include "platform/SceneObject.h"

namespace dl::maintest {
namespace fs = std::filesystem;

namespace {

// The showcase figure as the main scene needs it: a Character over the
// twelve-box figure, with the skin number label among its descendants.
constexpr const char* kShowcase = R"({
  "name": "Showcase",
  "components": [{"class": "Character", "body": "Figure/Body"}],
  "children": [
    {"prefab": "ShowcaseFigure", "name": "Figure"},
    {"name": "Number", "components": [{"class": "Text", "text": "#"}]}
  ]
})";

// A burst that outlives the controller's own two seconds, so that the
// controller's timing is what the tests see.
constexpr const char* kBurst = R"({
  "name": "Burst",
  "components": [{"class": "ParticleBurst", "count": 4, "lifetime": 60}]
})";

std::string SceneJson(const MainSetup& setup) {
    std::string figures, paths, swords;
    for (int i = 0; i < setup.figures; ++i) {
        const std::string name = "Figure" + std::to_string(i);
        figures += std::string(i ? ",\n" : "") + R"({"prefab": "CatalogueFigure", "name": ")" + name + R"("})";
        paths += std::string(i ? ", " : "") + "\"Grid/" + name + "\"";
    }
    for (int i = 0; i < setup.swords; ++i) {
        swords += std::string(i ? ", " : "") + R"({"name": "Sword)" + std::to_string(i) +
                  (i ? R"(", "active": false})" : R"("})");
    }
    return R"({
  "objects": [
    {"name": "CameraRig", "euler": [0, 30, 0],
     "components": [{"class": "Rotator", "rotateSpeed": 40, "dirClockWise": true}]},
    {"name": "Plane"},
    {"name": "Grid", "position": [0, 0.1, 0], "children": [)" + figures + R"(]},
    {"prefab": "TestShowcase", "name": "Showcase", "active": false},
    {"name": "Swords", "position": [1, 2, 3], "euler": [0, 0, 30], "children": [)" + swords + R"(]},
    {"name": "Ui", "children": [
      {"name": "Fader", "components": [{"class": "Image"}, {"class": "Fader"}]},
      {"name": "PanelIndex", "children": [
        {"name": "PageLabel", "components": [{"class": "Text", "text": "HERO"}]},
        {"name": "SoundLabel", "components": [{"class": "Text", "text": "Sound"}]}
      ]},
      {"name": "PanelShow", "active": false},
      {"name": "PanelSave", "active": false},
      {"name": "PanelSaveAndroid", "active": false},
      {"name": "PanelAbout", "active": false},
      {"name": "PanelMore", "active": false},
      {"name": "PanelRate", "active": false},
      {"name": "PanelExit", "active": false},
      {"name": "PanelAlert", "active": false, "components": [{"class": "PanelAlert"}]},
      {"name": "PanelWaiting", "active": false, "components": [{"class": "PanelWaiting"}]}
    ]},
    {"name": "Manager", "components": [
      {"class": "AudioSource"},
      {"class": "SceneMainManager",
       "textId": "Ui/PanelIndex/PageLabel",
       "characters": [)" + paths + R"(],
       "characterShow": "Showcase",
       "panelIndex": "Ui/PanelIndex", "panelShow": "Ui/PanelShow",
       "panelSave": "Ui/PanelSave", "panelSaveAndroid": "Ui/PanelSaveAndroid",
       "panelAbout": "Ui/PanelAbout", "panelMore": "Ui/PanelMore",
       "panelRate": "Ui/PanelRate", "panelExit": "Ui/PanelExit",
       "panelAlert": "Ui/PanelAlert", "panelWaiting": "Ui/PanelWaiting",
       "plane": "Plane", "grid": "Grid",
       "currentSoundText": "Ui/PanelIndex/SoundLabel",
       "fader": "Ui/Fader",
       "soundClick": "Sounds/Click", "soundSuccess": "Sounds/Success",
       "cameraRotator": "CameraRig",
       "swordNode": "Swords",
       "swordParticlePrefab": "TestBurst"}
    ]}
  ]
})";
}

void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Links every entry of the built assets but the scene and prefab folders,
// which get links to each built file plus the test's own.
void Mirror(const fs::path& real, const fs::path& scratch) {
    for (const auto& entry : fs::directory_iterator(real)) {
        const std::string name = entry.path().filename().string();
        const fs::path target = fs::absolute(entry.path());
        if (entry.is_directory() && (name == "scenes" || name == "prefabs")) {
            fs::create_directory(scratch / name);
            for (const auto& file : fs::directory_iterator(entry.path())) {
                fs::create_symlink(fs::absolute(file.path()), scratch / name / file.path().filename());
            }
        } else if (entry.is_directory()) {
            fs::create_directory_symlink(target, scratch / name);
        } else {
            fs::create_symlink(target, scratch / name);
        }
    }
}

}  // namespace

MainEngine::MainEngine(MainSetup setup) : assets_(dir_ / "assets") {
    fs::create_directory(assets_);
    Mirror(DL_TEST_ASSETS, assets_);
    WriteFile(assets_ / "prefabs" / "TestShowcase.json", kShowcase);
    WriteFile(assets_ / "prefabs" / "TestBurst.json", kBurst);
    WriteFile(assets_ / "scenes" / "MainTest.json", SceneJson(setup));
    fs::create_directory(dir_ / "data");
    if (!setup.settings.empty()) WriteFile(dir_ / "data" / "settings.json", setup.settings);
    RegisterAppClasses(registry_);
    auto config = Config::FromDefaults({{"privacy_page", "https://maker.example"}}, "test");
    if (!config) throw std::runtime_error(config.error().message);
    config_ = std::move(config.value());
    Restart();
}

MainEngine::~MainEngine() { engine_.reset(); }

void MainEngine::Restart() {
    engine_.reset();
    sink_ = std::make_shared<CapturingLogSink>();
    log_ = std::make_unique<Log>(sink_);
    resources_ = std::make_unique<ResourceStore>(assets_);
    settings_ = std::make_unique<SettingsStore>(dir_ / "data" / "settings.json", *log_);
    EngineDesc desc{*log_, *resources_, *settings_, registry_, assets_};
    desc.audio = &audio_;
    desc.browser = &browser_;
    desc.config = &config_;
    desc.seed = 7;
    engine_ = std::make_unique<Engine>(desc);
    if (auto st = engine_->LoadSceneNow("MainTest"); !st) {
        ADD_FAILURE() << st.error().message;
        throw std::runtime_error(st.error().message);
    }
    RunFrame();
}

Status MainEngine::LoadOtherScene(const std::string& name, std::string_view json) {
    WriteFile(assets_ / "scenes" / (name + ".json"), json);
    return engine_->LoadSceneNow(name);
}

SceneObject& MainEngine::object(std::string_view path) {
    SceneObject* o = scene().Find(path);
    if (!o) {
        ADD_FAILURE() << "no object " << path;
        throw std::logic_error("no object");
    }
    return *o;
}

SceneMainManager& MainEngine::manager() {
    return *object("Manager").GetComponent<SceneMainManager>();
}

int MainEngine::StoredInt(std::string_view key, int absent) const {
    Log quiet(sink_);
    return SettingsStore(dir_ / "data" / "settings.json", quiet).GetInt(key, absent);
}

void MainEngine::Press(std::string_view name) {
    SceneMainManager& m = manager();
    ASSERT_TRUE(m.componentClass()->Invoke(m, name)) << "no handler " << name;
}

void MainEngine::RunFrame(float dt, bool backKey) {
    InputState input;
    input.backKey = backKey;
    engine_->RunFrame(dt, input);
}

}  // namespace dl::maintest
