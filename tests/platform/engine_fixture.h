#pragma once
// A headless engine on a temporary assets folder that a test fills with
// scene, prefab and material files, and a Probe component that records its
// hooks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"

namespace dl::test {

// Records every hook as "<object>.<hook>" into a list shared by all probes.
class Probe : public Component {
public:
    int number = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Color tint;
    glm::vec3 offset{0.0f};
    SceneObject* target = nullptr;
    Probe* peer = nullptr;
    std::vector<Probe*> peers;
    std::shared_ptr<const PixelTexture> picture;
    std::shared_ptr<Material> look;
    int counter = 0;

    std::vector<std::string>* journal = nullptr;

    static void Describe(ClassBuilder<Probe>& c) {
        c.Field("number", &Probe::number)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("tint", &Probe::tint)
            .Field("offset", &Probe::offset)
            .Field("target", &Probe::target)
            .Field("peer", &Probe::peer)
            .Field("peers", &Probe::peers)
            .Field("picture", &Probe::picture)
            .Field("look", &Probe::look)
            .Field("counter", &Probe::counter, FieldAccess::Code)
            .Handler("Bump", &Probe::Bump);
    }
    void Bump() { ++counter; }

    static inline std::vector<std::string>* sharedJournal = nullptr;

protected:
    void Note(const char* hook) {
        if (sharedJournal) sharedJournal->push_back(gameObject().name() + "." + hook);
    }
    void Created() override { Note("created"); }
    void Started() override { Note("started"); }
    void Update() override { Note("update"); }
    void OnGui() override { Note("gui"); }
    void Tapped() override { Note("tapped"); }
};

class FixedPicker : public TapPicker {
public:
    SceneObject* hit = nullptr;
    SceneObject* Pick(Scene&, glm::vec2) override { return hit; }
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("dl-engine-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "prefabs");
        registry_.Register<Probe>("Probe");
        RegisterPlatformClasses(registry_);
        Probe::sharedJournal = &journal_;
    }
    ~EngineTest() override {
        Probe::sharedJournal = nullptr;
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir_ / relative) << text;
    }

    Engine& MakeEngine() {
        resources_ = std::make_unique<ResourceStore>(dir_);
        settings_ = std::make_unique<SettingsStore>(dir_ / "data" / "settings.json", log_);
        engine_ = std::make_unique<Engine>(
            EngineDesc{log_, *resources_, *settings_, registry_, dir_, nullptr, &picker_});
        return *engine_;
    }

    // Loads scenes/<name>.json written from `json`; fails the test on error.
    Scene& Load(const std::string& json, const std::string& name = "Test") {
        Write("scenes/" + name + ".json", json);
        Engine& e = engine_ ? *engine_ : MakeEngine();
        auto st = e.LoadSceneNow(name);
        EXPECT_TRUE(st.ok()) << (st.ok() ? "" : st.error().message);
        return *e.scene();
    }

    // The load error of a scene, or "" when it loads.
    std::string LoadError(const std::string& json) {
        Write("scenes/Bad.json", json);
        Engine& e = engine_ ? *engine_ : MakeEngine();
        auto st = e.LoadSceneNow("Bad");
        return st.ok() ? "" : st.error().message;
    }

    void Frame(float dt = 0.1f, InputState input = {}) { engine_->RunFrame(dt, input); }

    std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

    std::filesystem::path dir_;
    std::vector<std::string> journal_;
    std::shared_ptr<CapturingLogSink> sink_ = std::make_shared<CapturingLogSink>();
    Log log_{sink_};
    ComponentRegistry registry_;
    FixedPicker picker_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace dl::test
