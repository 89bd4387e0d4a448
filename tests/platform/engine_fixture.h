#pragma once
// The platform suites' fixture: a Probe component that records its hooks,
// and a TestEngine on an assets folder that a test fills with scene, prefab
// and material files.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Material.h"
#include "tests/support/TestEngine.h"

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

// A TestEngine on an assets folder of the test's own (nothing built in it)
// with Probe registered, and the probes' journal.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        t.registry().Register<Probe>("Probe");
        Probe::sharedJournal = &journal_;
    }
    ~EngineTest() override { Probe::sharedJournal = nullptr; }

    void Write(const std::string& relative, const std::string& text) { t.WriteAsset(relative, text); }

    // Loads scenes/<name>.json written from `json`; fails the test on error.
    Scene& Load(const std::string& json, const std::string& name = "Test") {
        auto st = t.LoadSceneJson(name, json);
        EXPECT_TRUE(st.ok()) << (st.ok() ? "" : st.error().message);
        return t.scene();
    }

    // The load error of a scene, or "" when it loads.
    std::string LoadError(const std::string& json) {
        auto st = t.LoadSceneJson("Bad", json);
        return st.ok() ? "" : st.error().message;
    }

    void Frame(float dt = 0.1f, InputState input = {}) { t.RunFrame(dt, input); }

    std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

    testkit::TestEngine t{{.builtAssets = false}};
    std::vector<std::string> journal_;
};

}  // namespace dl::test
