/*
 * Runs the app's engine frame by frame in a test folder, with fakes for its surroundings. The
 * constructor prepares what a restart keeps (assets, configuration, registered classes, device
 * fakes), and Start builds the rest and loads the first scene. The pointer, typing and back key
 * helpers each describe one moment of input and send it through Frame, which wraps ImGui's frame
 * around the engine's. PressBound first finds out whether a button can really be reached, then
 * picks the input that triggers it.
 */
#include "TestEngine.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "PngFiles.h"
#include "ScratchAssets.h"
#include "app/AppClasses.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/curl/CurlHttpClient.h"

namespace dl::testkit {
namespace fs = std::filesystem;

namespace {

// An empty `argument` matches a call with any argument; a given one must be equal.
bool ListCalls(const std::vector<HandlerCall>& calls, std::string_view handler, std::optional<int> argument) {
    return std::any_of(calls.begin(), calls.end(), [&](const HandlerCall& c) {
        return c.handler == handler && (!argument || c.argument == *argument);
    });
}

// Stands in for the file object the platform bridge returns: it answers getAbsolutePath and gives
// an error for any other method.
class PathObject : public BridgeObject {
public:
    explicit PathObject(std::string path) : path_(std::move(path)) {}
    Result<std::string> CallString(const std::string& method) override {
        if (method != "getAbsolutePath") return Error{"no method " + method};
        return path_;
    }

private:
    std::string path_;
};

}  // namespace

Config TestConfig() {
    // The ad unit constants take the third, fifth, seventh and ninth places of "ad_ids", with
    // other ids between them.
    auto config = Config::FromDefaults(
        nlohmann::json{{"privacy_page", "https://maker.example"},
         {"store_page", "market://details?id=test.dressloft"},
         {"account_site", "https://account.example"},
         {"skin_file_host", "https://files.example"},
         {"report_server", "http://127.0.0.1:9"},
         {"ad_ids", std::string("pub~1000000000,pub~1000000009,") + kWelcomeUnit + ",pub/2000000001," + kSaveUnit +
                        ",pub/2000000002," + kExitUnit + ",pub/2000000003," + kBannerUnit + ",pub/2000000004"},
         {"video_ads_game_id", "1234567"},
         {"minecraft_export", "folder"}},
        "test");
    if (!config) throw std::runtime_error(config.error().message);
    return std::move(config.value());
}

Result<std::shared_ptr<BridgeObject>> StorageBridge::CallStatic(const std::string& className,
                                                               const std::string& method) {
    // Checked on each call, so a test can switch the failure on and off while the engine runs. The
    // returned object copies `path`, so a later change shows only in later calls.
    if (fail) return Error{"Storage bridge failed calling " + className + "." + method};
    return std::shared_ptr<BridgeObject>(std::make_shared<PathObject>(path));
}

TestEngine::TestEngine(TestEngineDesc desc)
    : desc_(std::move(desc)), assets_(dir_ / "assets"), config_(TestConfig()) {
    for (const std::string& assignment : desc_.config) {
        if (auto set = config_.Set(assignment); !set) {
            ADD_FAILURE() << set.error().message;
            throw std::runtime_error(set.error().message);
        }
    }
    fs::create_directory(assets_);
    if (desc_.builtAssets) MirrorAssets(DL_TEST_ASSETS, assets_);
    // Written after the built assets are mirrored, so a test's own file replaces a built one of
    // the same path.
    for (const auto& [path, text] : desc_.assets) WriteAsset(path, text);
    fs::create_directory(dir_ / "data");
    // Must be on disk before Start opens the settings store on this file. With empty settings no
    // file is made, and the engine starts as on a first run.
    if (!desc_.settings.empty()) WriteTextFile(dir_ / "data" / "settings.json", desc_.settings);
    // Registered here and not in Start, because the registry is kept when Start runs again.
    RegisterAppClasses(registry_);
    if (desc_.gui) imgui_.emplace();
    if (desc_.devices) {
        fs::create_directory(storageRoot());
        devices_ = std::make_unique<Devices>(cacheDir());
        devices_->bridge.path = storageRoot().string();
    }
    Start();
}

TestEngine::~TestEngine() {
    // The scene's components may refer to the services; they go first.
    engine_.reset();
}

// The engine goes first because it uses the HTTP client, and the client before Start replaces the
// log it refers to. The data folder and the fakes stay, so the new engine finds what the old one
// stored.
void TestEngine::Restart() {
    engine_.reset();
    http_.reset();
    Start();
}

void TestEngine::Start() {
    // A new sink for each start, so Logged sees only lines written since the last one.
    sink_ = std::make_shared<CapturingLogSink>();
    log_ = std::make_unique<Log>(sink_);
    resources_ = std::make_unique<ResourceStore>(assets_);
    settings_ = std::make_unique<SettingsStore>(dir_ / "data" / "settings.json", *log_);
    EngineDesc desc{*log_, *resources_, *settings_, registry_, assets_};
    // The cast gives both branches of the conditional one type, UiEvents*.
    desc.ui = desc_.ui == Ui::Toolkit ? static_cast<UiEvents*>(&toolkit_) : &fakeUi_;
    desc.picker = &picker_;
    desc.audio = &audio_;
    desc.gui = desc_.gui ? &gui_ : nullptr;
    desc.seed = desc_.seed;
    desc.random = desc_.random;
    desc.browser = &browser_;
    desc.config = &config_;
    if (devices_) {
        http_ = std::make_unique<CurlHttpClient>(*log_);
        Devices& d = *devices_;
        // The one ScriptedAds is passed twice, once for each SDK interface it implements.
        desc.device = {&d.bridge, &d.permissions, &d.gallery, &d.share, &d.files, http_.get(), &d.ads, &d.ads};
    }
    engine_ = std::make_unique<Engine>(desc);
    if (desc_.ui == Ui::Toolkit) {
        // These hooks run inside the engine's frame and read toolkitInput_, which Frame fills just
        // before it. Layout comes before HandlePointer so that a press is tested against where the
        // elements are now.
        engine_->SetFrameHooks({[this](Scene& s) {
                                    toolkit_.Layout(s, desc_.window);
                                    toolkit_.HandlePointer(s, engine_->services().input, toolkitInput_.released);
                                    toolkit_.HandleText(s, toolkitInput_.typed, toolkitInput_.backspaces);
                                },
                                [this](Scene& s) {
                                    // Without the gui option there is no ImGui context, and so no
                                    // draw list to ask for.
                                    if (imgui_) toolkit_.Draw(s, *ImGui::GetBackgroundDrawList(), renderer_);
                                },
                                {}});
    }
    // With no scene named, scene() throws until the test loads one.
    if (desc_.scene.empty()) return;
    if (auto st = engine_->LoadSceneNow(desc_.scene); !st) {
        ADD_FAILURE() << st.error().message;
        throw std::runtime_error(st.error().message);
    }
    // The test, or the code after a Restart, begins with one frame already run.
    RunFrame();
}

Scene& TestEngine::scene() {
    if (!engine_->scene()) {
        ADD_FAILURE() << "no scene is loaded";
        // ADD_FAILURE only records the failure; the throw is what stops the test, as there is no
        // scene to return a reference to. The accessors below do the same.
        throw std::logic_error("no scene is loaded");
    }
    return *engine_->scene();
}

SceneObject& TestEngine::object(std::string_view path) {
    SceneObject* o = scene().Find(path);
    if (!o) {
        ADD_FAILURE() << "no object " << path;
        throw std::logic_error("no object");
    }
    return *o;
}

UiSystem& TestEngine::toolkit() {
    if (desc_.ui != Ui::Toolkit) {
        ADD_FAILURE() << "the engine has no UI toolkit";
        throw std::logic_error("no UI toolkit");
    }
    return toolkit_;
}

Devices& TestEngine::devices() {
    if (!devices_) {
        ADD_FAILURE() << "the engine has no device fakes";
        throw std::logic_error("no device fakes");
    }
    return *devices_;
}

bool TestEngine::Logged(std::string_view part) const {
    return std::any_of(sink_->lines().begin(), sink_->lines().end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

std::vector<std::string> TestEngine::TakeClips() {
    std::vector<std::string> clips;
    for (const auto& played : audio_.Take().items) clips.push_back(played.clip);
    return clips;
}

int TestEngine::StoredInt(std::string_view key, int absent) const {
    // Opens the file afresh, so the result is what has reached the disk and not what the running
    // engine holds in memory. The separate log keeps messages from this read out of the lines
    // Logged searches.
    Log quiet(std::make_shared<CapturingLogSink>());
    return SettingsStore(dir_ / "data" / "settings.json", quiet).GetInt(key, absent);
}

std::string TestEngine::StoredString(std::string_view key, std::string_view absent) const {
    Log quiet(std::make_shared<CapturingLogSink>());
    return SettingsStore(dir_ / "data" / "settings.json", quiet).GetString(key, absent);
}

void TestEngine::WriteAsset(const std::string& relative, std::string_view bytes) {
    const fs::path file = assets_ / relative;
    MakeWritableFolder(assets_, fs::path(relative).parent_path());
    // Removing the old file makes the write create a new one; if the old one were a link, writing
    // through it would change its target. A missing file is no error here.
    fs::remove(file);
    WriteTextFile(file, bytes);
}

// `path` has no extension: "skins/a" writes skins/a.png below the assets and returns "skins/a",
// the name to load it by.
std::string TestEngine::AddTexture(const std::string& path, const PixelTexture& texture) {
    const fs::path file = assets_ / (path + ".png");
    MakeWritableFolder(assets_, fs::path(path).parent_path());
    fs::remove(file);
    WritePngFile(file, texture);
    return path;
}

Status TestEngine::LoadScene(const std::string& name) { return engine_->LoadSceneNow(name); }

Status TestEngine::LoadSceneJson(const std::string& name, std::string_view json) {
    // Replaces any scene file of that name, so LoadEmptyScene overwrites a scene called "Empty".
    WriteAsset("scenes/" + name + ".json", json);
    return LoadScene(name);
}

Status TestEngine::LoadEmptyScene() { return LoadSceneJson("Empty", R"({"objects": []})"); }

Result<SceneObject*> TestEngine::Instantiate(std::string_view prefab, SceneObject* parent) {
    return engine_->loader().Instantiate(prefab, parent ? *parent : root());
}

void TestEngine::Frame(float dt, const InputState& input, ToolkitInput toolkit) {
    toolkitInput_ = std::move(toolkit);
    if (imgui_) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = dt;
        io.DisplaySize = ImVec2(desc_.window.x, desc_.window.y);
        io.MousePos = ImVec2(input.pointer.x, input.pointer.y);
        // Either flag counts as down, because PressAndRelease sets pointerPressed alone.
        io.MouseDown[0] = input.pointerPressed || input.pointerHeld;
        // ImGui's frame has to be open before the engine runs, since the gui and the toolkit's
        // drawing hook add to it, and Render closes it afterwards.
        ImGui::NewFrame();
        gui_.BeginPass(toolkit_.guiScale());
    }
    engine_->RunFrame(dt, input);
    if (imgui_) ImGui::Render();
    // Cleared so that a release or typed text can't act again in a later engine frame.
    toolkitInput_ = {};
}

void TestEngine::RunFrame() { Frame(desc_.frameDt, {}, {}); }

void TestEngine::RunFrame(float dt, const InputState& input) { Frame(dt, input, {}); }

void TestEngine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

// Tests `done` before each frame, so a condition that already holds runs none. The limit is real
// time, while `dt` is the time the engine is told has passed. A timeout returns false without
// recording a failure.
bool TestEngine::RunUntil(const std::function<bool()>& done, double wallSeconds, float dt) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        RunFrame(dt);
        // Gives other threads, such as those of network requests, time to make progress between
        // frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void TestEngine::PointerDown(glm::vec2 p) { PointerDown(p, desc_.frameDt); }

void TestEngine::PointerDown(glm::vec2 p, float dt) {
    InputState in;
    in.pointer = p;
    // Pressed marks the frame in which the press begins, held that the pointer is down. Drag sends
    // held alone to continue the press.
    in.pointerPressed = true;
    in.pointerHeld = true;
    Frame(dt, in, {});
}

void TestEngine::Drag(glm::vec2 p) {
    InputState in;
    in.pointer = p;
    in.pointerHeld = true;
    Frame(desc_.frameDt, in, {});
}

void TestEngine::Release(glm::vec2 p) {
    InputState in;
    in.pointer = p;
    // Both pointer flags stay false; the toolkit learns of the release from `released`.
    Frame(desc_.frameDt, in, {.released = true});
}

// A whole tap within one frame: the press and the release arrive together, and held is never set.
void TestEngine::PressAndRelease(glm::vec2 p) {
    InputState in;
    in.pointer = p;
    in.pointerPressed = true;
    Frame(desc_.frameDt, in, {.released = true});
}

void TestEngine::Type(std::string typed, int backspaces) {
    Frame(desc_.frameDt, {}, {.typed = std::move(typed), .backspaces = backspaces});
}

void TestEngine::BackKey() { BackKey(desc_.frameDt); }

void TestEngine::BackKey(float dt) {
    InputState in;
    in.backKey = true;
    Frame(dt, in, {});
}

void TestEngine::Press(std::string_view handler) { PressBound(handler, std::nullopt); }

void TestEngine::Press(std::string_view handler, int argument) { PressBound(handler, argument); }

void TestEngine::PressBound(std::string_view handler, std::optional<int> argument) {
    UiSystem& ui = toolkit();
    Scene& s = scene();
    // Laid out again because the test may have changed the scene since the last frame, and the
    // spots below need current positions.
    ui.Layout(s, desc_.window);
    const std::string bound = std::string(handler) + (argument ? " with argument " + std::to_string(*argument) : "");
    const auto spots = ui.FindButtonsBoundTo(s, handler, argument);
    if (spots.empty()) {
        ADD_FAILURE() << "no active button calls " << bound;
        return;
    }
    std::string unreachable;
    // Tries the buttons in turn and presses the first that can be reached. The reasons the others
    // were passed over are gathered for the failure message.
    for (const UiSystem::ButtonSpot& spot : spots) {
        const glm::vec2 centre = spot.rect.center();
        Button& button = *spot.button;
        const std::string path = button.gameObject().Path();
        // The far edges are outside: in a window 800 wide, a centre at x = 800 can't be pressed.
        if (centre.x < 0 || centre.y < 0 || centre.x >= desc_.window.x || centre.y >= desc_.window.y) {
            unreachable += " " + path + " lies outside the window;";
            continue;
        }
        // The press reaches the nearest button of the topmost element.
        SceneObject* top = ui.TopmostAt(s, centre);
        Button* reached = nullptr;
        for (SceneObject* o = top; o && !reached; o = o->parent()) reached = o->GetComponent<Button>();
        // A label inside the button leads up to it and passes. A cover with no button above it
        // leaves `reached` null, so the button counts as blocked.
        if (reached != &button) {
            unreachable += " " + path + " is under " + (top ? top->Path() : std::string("nothing")) + ";";
            continue;
        }
        // The input follows the list that holds the handler: a click handler gets a full click, a
        // press handler only the pointer going down, which leaves it held. What remains runs on
        // release, so the button must already be held from an earlier press.
        if (ListCalls(button.onClick, handler, argument)) {
            Click(centre);
        } else if (ListCalls(button.onPress, handler, argument)) {
            PointerDown(centre);
        } else if (button.pressed()) {
            Release(centre);
        } else {
            ADD_FAILURE() << path << " calls " << bound << " when released, and it is not held";
        }
        return;
    }
    ADD_FAILURE() << "no button that calls " << bound << " can be pressed:" << unreachable;
}

void TestEngine::Tap(SceneObject& target, glm::vec2 pointer) {
    picker_.target = &target;
    InputState in;
    in.pointer = pointer;
    in.pointerPressed = true;
    in.pointerHeld = true;
    Frame(desc_.frameDt, in, {});
    // The target holds for this one frame, so later frames don't pick the object again.
    picker_.target = nullptr;
}

}  // namespace dl::testkit
