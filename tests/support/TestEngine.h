#pragma once
// The engine every test runs scenes on, built from a TestEngineDesc the way
// the program builds its own: every class of the program registered, on a
// scratch assets folder, the log captured, the settings in a data folder
// that outlives a restart, sounds and opened addresses recorded and the
// test configuration (TestDevices.h) handed in.
//
//   testkit::TestEngine t;                      // fake UI answers, no scene
//   ASSERT_TRUE(t.LoadEmptyScene());
//   auto figure = t.Instantiate("ShowcaseFigure");
//   t.ui().raycastHits = 1;                     // a UI element under the pointer
//   t.Tap(*figure.value());                     // one frame with a press on it
//
//   testkit::TestEngine t({.ui = testkit::Ui::Toolkit, .devices = true, .scene = "Main"});
//   t.Press("ButtonNextPressed");               // the scene's Next button, pressed and released
//
// A test registers classes of its own through registry() before it loads
// a scene that names them. Writes into the assets folder never reach the
// build: a folder linked to the built one becomes a folder of links first.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/ComponentClass.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PixelTexture.h"
#include "platform/Renderer.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "platform/UiEvents.h"
#include "platform/ui/ImGuiGui.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDevices.h"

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

enum class Ui {
    Fake,     // ui() answers the UI questions; no element takes the pointer
    Toolkit,  // a UiSystem lays out, hit-tests and hands out the pointer and text as the app's does
};

struct TestEngineDesc {
    // The scratch assets folder links the built assets (DL_TEST_ASSETS);
    // false: it starts empty, holding only what the test writes.
    bool builtAssets = true;
    // Files written into the assets folder before the first start, by path
    // ("scenes/Test.json").
    std::map<std::string, std::string> assets{};
    Ui ui = Ui::Fake;
    glm::vec2 window{540.0f, 960.0f};  // window pixels, for the toolkit and ImGui
    // An ImGui context and ImGuiGui as the engine's GUI; each frame is an
    // ImGui frame, whose draw step draws the toolkit's UI into the
    // background draw list through renderer().
    bool gui = false;
    // The fakes of TestDevices.h and libcurl in place of the engine's
    // stand-ins (no bridge, no permission, no gallery, no network, no ads).
    bool devices = false;
    std::string settings{};  // the settings file's text before the first start; "" for none
    // "KEY=VALUE" overrides of TestConfig() before the first start, as
    // --set gives them.
    std::vector<std::string> config{};
    std::string scene{};     // loaded at every start, whose first frame then runs; "" for none
    // The step of every frame the test does not time itself: the first
    // frame of a start, RunFrame() and the frames of the pointer helpers.
    float frameDt = 1.0f / 60.0f;
    std::uint64_t seed = 1;    // every random draw follows from it
    Random* random = nullptr;  // the draws; null: the engine's own, from `seed`
};

class TestEngine {
public:
    explicit TestEngine(TestEngineDesc desc = {});
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    // A new engine (a new start of the program) on the same data folder and
    // devices; loads desc.scene and runs its first frame. The log starts
    // empty.
    void Restart();

    Engine& engine() { return *engine_; }
    // The current scene; a test failure (and a throw) when none is loaded.
    Scene& scene();
    SceneObject& root() { return scene().root(); }
    // The object at `path` of the current scene; a test failure (and a
    // throw) when there is none.
    SceneObject& object(std::string_view path);
    ComponentRegistry& registry() { return registry_; }
    FakeUiEvents& ui() { return fakeUi_; }
    UiSystem& toolkit();  // a test failure (and a throw) without Ui::Toolkit
    FakeTapPicker& picker() { return picker_; }
    FakeRenderer& renderer() { return renderer_; }
    ResourceStore& resources() { return *resources_; }
    SettingsStore& settings() { return *settings_; }
    Log& log() { return *log_; }
    Config& config() { return config_; }
    const std::filesystem::path& assetsDir() const { return assets_; }
    // The test's own folder: assets/, data/ (the settings), cache/ and
    // storage/ (the devices' cache folder and storage root) are in it.
    const std::filesystem::path& dir() const { return dir_.path(); }
    glm::vec2 window() const { return desc_.window; }

    const std::vector<std::string>& logLines() const { return sink_->lines(); }
    void ClearLog() { sink_->Clear(); }
    bool Logged(std::string_view part) const;  // a log line contains `part`

    std::vector<RecordingAudio::Played> TakeSounds() { return audio_.Take().items; }
    std::vector<std::string> TakeClips();  // the clips of TakeSounds(), in order
    std::vector<std::string> TakeOpened() { return browser_.Take().items; }

    // The settings file as the next start would read it.
    int StoredInt(std::string_view key, int absent) const;
    std::string StoredString(std::string_view key, std::string_view absent) const;

    // The device fakes; a test failure (and a throw) without desc.devices.
    Devices& devices();
    StorageBridge& bridge() { return devices().bridge; }
    ProbedFileSystem& files() { return devices().files; }
    FakeGallery& gallery() { return devices().gallery; }
    RecordingShareSheet& share() { return devices().share; }
    FixedPermissions& permissions() { return devices().permissions; }
    ScriptedAds& ads() { return devices().ads; }
    std::filesystem::path storageRoot() const { return dir_ / "storage"; }
    std::filesystem::path cacheDir() const { return dir_ / "cache"; }

    // Writes `bytes` as the assets file at `relative`, in place of any
    // file or link there.
    void WriteAsset(const std::string& relative, std::string_view bytes);
    // Writes `texture` as the PNG of resource `path` ("Test/Coords") and
    // returns `path`.
    std::string AddTexture(const std::string& path, const PixelTexture& texture);
    // Loads scene `name` of the assets folder (the built scenes are there).
    Status LoadScene(const std::string& name);
    // Writes scenes/<name>.json with `json` and loads it.
    Status LoadSceneJson(const std::string& name, std::string_view json);
    // A scene with no objects, to place prefabs in.
    Status LoadEmptyScene();
    // Places prefab `name` under `parent` (the scene root when null).
    Result<SceneObject*> Instantiate(std::string_view prefab, SceneObject* parent = nullptr);

    // One frame of desc.frameDt, or of `dt` with this input.
    void RunFrame();
    void RunFrame(float dt, const InputState& input = {});
    void RunFrames(int count);
    // Frames until `done` holds or `wallSeconds` of real time passed, each
    // of `dt` and a short sleep apart; whether it held.
    bool RunUntil(const std::function<bool()>& done, double wallSeconds, float dt = 1.0f / 60.0f);

    // One frame each. The pointer goes down at `p` (and stays down); is
    // held, now at `p`; comes up at `p`; or goes down and up in one frame.
    void PointerDown(glm::vec2 p);
    void PointerDown(glm::vec2 p, float dt);
    void Drag(glm::vec2 p);
    void Release(glm::vec2 p);
    void PressAndRelease(glm::vec2 p);
    void Click(glm::vec2 p) {
        PointerDown(p);
        Release(p);
    }
    // Presses the button of the scene that calls handler `handler` (with
    // `argument`) the way a user does, through the toolkit, in the frames
    // its binding needs: down and up over it for onClick, down (and held)
    // for onPress, up for onRelease (it must be held). A test failure when
    // no active button calls the handler, or when each one lies outside the
    // window or under another element.
    void Press(std::string_view handler);
    void Press(std::string_view handler, int argument);
    // A frame in which `typed` (UTF-8) arrives after `backspaces`.
    void Type(std::string typed, int backspaces = 0);
    // A frame in which the back key is pressed.
    void BackKey();
    void BackKey(float dt);
    // A frame in which the pointer goes down at `pointer` over `target`
    // (the picker answers with it for that frame).
    void Tap(SceneObject& target, glm::vec2 pointer = {120.0f, 340.0f});

private:
    // What the UI hook of the running frame hands the toolkit.
    struct ToolkitInput {
        bool released = false;
        std::string typed{};
        int backspaces = 0;
    };
    void Start();
    void PressBound(std::string_view handler, std::optional<int> argument);
    void Frame(float dt, const InputState& input, ToolkitInput toolkit);

    TempDir dir_{"dl-engine"};
    TestEngineDesc desc_;
    std::filesystem::path assets_;
    ComponentRegistry registry_;
    FakeUiEvents fakeUi_;
    UiSystem toolkit_;
    FakeTapPicker picker_;
    FakeRenderer renderer_;
    std::optional<UiContext> imgui_;
    ImGuiGui gui_;
    RecordingAudio audio_;
    RecordingBrowser browser_;
    Config config_;
    std::unique_ptr<Devices> devices_;
    ToolkitInput toolkitInput_;
    // Made anew at each start.
    std::shared_ptr<CapturingLogSink> sink_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace dl::testkit
