#pragma once
// A headless engine whose UI events come from a real UiSystem: platform,
// skin and UI classes registered, plus two test classes whose handlers
// write to a journal. Scenes go into a scratch assets folder that links to
// the built assets (prefabs, templates, skins), so the skin figures can be
// placed too.
//
// Frames run as the app runs them: the UI hook in step 3 (Layout,
// HandlePointer, HandleText) and, with a GUI, an ImGui frame around
// Engine::RunFrame whose GUI pass goes through ImGuiGui and whose draw step
// draws the UI into the background draw list.
//
//   UiEngine t;
//   ASSERT_TRUE(t.LoadSceneJson(R"({"objects": [...]})"));
//   t.Click({270, 480});
//   EXPECT_EQ(t.TakeJournal(), ...);

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "platform/ui/ImGuiGui.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace dl::uitest {

// Handlers Ping, Hold and Unhold each add "<object>.<handler>" to the
// journal of the running test.
class Listener : public Component {
public:
    static void Describe(ClassBuilder<Listener>& c);
    void Ping() { Note("Ping"); }
    void Hold() { Note("Hold"); }
    void Unhold() { Note("Unhold"); }
    void Pick(int slot) { Note(("Pick" + std::to_string(slot)).c_str()); }

    static inline std::vector<std::string>* journal = nullptr;

protected:
    void Note(const char* handler) {
        if (journal) journal->push_back(gameObject().name() + "." + handler);
    }
};

// A second class with a Ping, journalled as "<object>.Echo".
class Echo : public Component {
public:
    static void Describe(ClassBuilder<Echo>& c);
    void Ping() {
        if (Listener::journal) Listener::journal->push_back(gameObject().name() + ".Echo");
    }
};

// Hands out a distinct non-null handle per texture and remembers them.
class FakeRenderer : public Renderer {
public:
    void DrawScene(Scene&, glm::ivec2) override {}
    void* TextureHandle(const PixelTexture& texture) override {
        asked.push_back(&texture);
        return const_cast<PixelTexture*>(&texture);
    }
    Result<PixelTexture> ReadPixels() override { return Error{"not drawn"}; }
    int drawCalls() const override { return 0; }

    std::vector<const PixelTexture*> asked;
};

class UiEngine {
public:
    // `withGui`: an ImGui context and ImGuiGui as the engine's GUI.
    explicit UiEngine(glm::vec2 window = {540.0f, 960.0f}, bool withGui = false);
    ~UiEngine();
    UiEngine(const UiEngine&) = delete;
    UiEngine& operator=(const UiEngine&) = delete;

    // Writes scenes/Test.json and loads it.
    Status LoadSceneJson(std::string_view json);
    Scene& scene();
    Engine& engine() { return *engine_; }
    UiSystem& ui() { return ui_; }
    testkit::FakeTapPicker& picker() { return picker_; }
    FakeRenderer& renderer() { return renderer_; }
    Result<SceneObject*> Instantiate(std::string_view prefab, SceneObject& parent);
    // Writes `texture` as resource `path` (in a folder of the test's own).
    std::string AddTexture(const std::string& path, const PixelTexture& texture);

    void SetWindow(glm::vec2 window) { window_ = window; }
    glm::vec2 window() const { return window_; }

    std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }
    const std::vector<std::string>& logLines() const { return sink_->lines(); }

    // One frame as the app runs one.
    void Frame(const InputState& input = {}, bool released = false, std::string typed = {},
               int backspaces = 0);
    void Press(glm::vec2 p);    // the pointer goes down at p
    void Drag(glm::vec2 p);     // held, now at p
    void Release(glm::vec2 p);  // comes up at p
    void Click(glm::vec2 p) {
        Press(p);
        Release(p);
    }
    void Type(std::string typed, int backspaces = 0) { Frame({}, false, std::move(typed), backspaces); }

private:
    testkit::TempDir dir_{"dl-ui"};
    std::filesystem::path assets_;
    std::shared_ptr<CapturingLogSink> sink_;
    Log log_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<SettingsStore> settings_;
    ComponentRegistry registry_;
    std::vector<std::string> journal_;
    glm::vec2 window_;
    UiSystem ui_;
    testkit::FakeTapPicker picker_;
    FakeRenderer renderer_;
    std::optional<UiContext> imgui_;
    ImGuiGui gui_;
    std::unique_ptr<Engine> engine_;
    // What the UI hook of the running frame hands on.
    InputState input_;
    bool released_ = false;
    std::string typed_;
    int backspaces_ = 0;
};

}  // namespace dl::uitest
