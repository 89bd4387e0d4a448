#include "app/App.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <thread>

#include <imgui.h>
#include <nlohmann/json.hpp>

#include "app/AppClasses.h"
#include "app/AppConfig.h"
#include "app/CameraPicker.h"
#include "app/Dump.h"
#include "app/QuitSignals.h"
#include "app/Script.h"
#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Picking.h"
#include "platform/Png.h"
#include "platform/Renderer.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "platform/FileSystem.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/desktop/DesktopBridge.h"
#include "platform/desktop/DesktopGallery.h"
#include "platform/desktop/DesktopPermissions.h"
#include "platform/desktop/HouseAds.h"
#include "ads/AdIds.h"
#include "platform/desktop/XdgBrowser.h"
#include "platform/desktop/XdgShareSheet.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImGuiGui.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiSystem.h"
#include "skin/FigureMesh.h"

namespace dl {
namespace {

// Scripted pointer and keys for the next frame.
struct ScriptedInput {
    std::optional<glm::vec2> press;
    std::optional<glm::vec2> move;  // while held
    std::optional<glm::vec2> release;
    bool backKey = false;
    std::string text;
};

class App {
public:
    explicit App(const Options& o)
        : options_(o),
          logSink_(std::make_shared<RecordingLogSink>(std::make_shared<StderrLogSink>())),
          log_(logSink_),
          resources_(o.assetsDir),
          settings_(SettingsFile(o.dataDir), log_) {}

    ~App() {
        // No ad event may reach the main-thread queue once the engine goes.
        if (ads_) ads_->Shutdown();
        engine_.reset();
        if (settings_.unsaved()) {
            if (auto saved = settings_.Save(); !saved) log_.Write("settings not saved: " + saved.error().message);
        }
        if (glRenderer_) glRenderer_->ShutdownImGui();
        if (window_) window_->ShutdownImGui();
        glRenderer_.reset();
        window_.reset();
    }

    int Run();

private:
    Status Start();
    HouseAdsDesc AdsDesc(std::uint64_t seed);
    void Frame(float dt, const ScriptedInput& scripted);
    Status RunCommand(const ScriptCommand& c);
    Status RunFrames(long count, const ScriptedInput& first = {});
    // Frames at real-time pace until `done` holds (true) or `seconds` of wall
    // time passed (false).
    bool RunRealTime(const std::function<bool()>& done, double seconds);
    Status WaitFor(const std::string& text, double timeoutSeconds);
    Status Click(glm::vec2 at);
    Result<glm::vec2> FigureScreenPoint(int slot);
    glm::vec2 windowSize() const {
        return window_ ? glm::vec2(window_->windowSize()) : glm::vec2(options_.window);
    }
    Renderer& renderer() { return glRenderer_ ? static_cast<Renderer&>(*glRenderer_) : nullRenderer_; }

    Options options_;
    std::shared_ptr<RecordingLogSink> logSink_;
    Log log_;
    ResourceStore resources_;
    SettingsStore settings_;
    ComponentRegistry registry_;
    Config config_;
    RecordingAudio playedSounds_;
    std::unique_ptr<AudioOut> device_;
    std::unique_ptr<TeeAudio> audio_;
    RecordingBrowser openedAddresses_;
    std::unique_ptr<XdgBrowser> desktop_;
    std::unique_ptr<TeeBrowser> browser_;
    std::unique_ptr<DesktopBridge> bridge_;
    std::unique_ptr<DesktopPermissions> permissions_;
    std::unique_ptr<DesktopGallery> gallery_;
    RecordingShareSheet sharedFiles_;
    std::unique_ptr<XdgShareSheet> xdgShare_;
    std::unique_ptr<TeeShareSheet> share_;
    std::unique_ptr<LocalFileSystem> files_;
    std::unique_ptr<CurlHttpClient> http_;
    std::unique_ptr<HouseAds> ads_;
    UiContext imgui_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> glRenderer_;
    NullRenderer nullRenderer_;
    UiSystem ui_;
    ImGuiGui gui_;
    CameraPicker picker_;
    std::unique_ptr<Engine> engine_;
    InputState input_;
    WindowEvents events_;
};

Status App::Start() {
    auto config = LoadAppConfig(options_);
    if (!config) return config.error();
    config_ = std::move(config.value());
    RegisterAppClasses(registry_);

    if (options_.headless) {
        // Offscreen GL, no display or audio device needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (!options_.noDraw) {
        auto window = SdlWindow::Create({"Dressloft", options_.window});
        if (!window) return Error{"cannot open a window: " + window.error().message};
        window_ = std::move(window.value());
        auto gl = GlRenderer::Create(log_, resources_);
        if (!gl) return Error{"cannot draw: " + gl.error().message};
        glRenderer_ = std::move(gl.value());
        if (auto added = AddSkinMeshes(glRenderer_->meshes()); !added) return added.error();
        if (!window_->InitImGui() || !glRenderer_->InitImGui()) return Error{"cannot start the GUI"};
    }
    if (!options_.headless && !options_.noDraw) device_ = std::make_unique<SdlAudio>(log_);
    if (!device_) device_ = std::make_unique<NullAudio>();
    audio_ = std::make_unique<TeeAudio>(*device_, playedSounds_);
    // Headless and logic-only runs record addresses and shares without
    // handing them to the desktop.
    if (!options_.headless && !options_.noDraw) {
        desktop_ = std::make_unique<XdgBrowser>(log_);
        browser_ = std::make_unique<TeeBrowser>(*desktop_, openedAddresses_);
        xdgShare_ = std::make_unique<XdgShareSheet>(log_);
        share_ = std::make_unique<TeeShareSheet>(*xdgShare_, sharedFiles_);
    }
    auto permissionMode = ParsePermissionMode(config_.GetString("storage_permission"));
    if (!permissionMode) return Error{"config storage_permission: " + permissionMode.error().message};
    const std::string storageRoot = StorageRoot(options_, config_).string();
    bridge_ = std::make_unique<DesktopBridge>(storageRoot);
    permissions_ = std::make_unique<DesktopPermissions>(storageRoot, permissionMode.value());
    gallery_ = std::make_unique<DesktopGallery>(PicturesDir(options_, config_, log_), log_);
    files_ = std::make_unique<LocalFileSystem>(CacheDir());
    http_ = std::make_unique<CurlHttpClient>(log_);

    const std::uint64_t seed =
        options_.seed ? *options_.seed
                      : static_cast<std::uint64_t>(
                            std::chrono::steady_clock::now().time_since_epoch().count());
    ads_ = std::make_unique<HouseAds>(AdsDesc(seed), log_);
    engine_ = std::make_unique<Engine>(EngineDesc{
        log_, resources_, settings_, registry_, options_.assetsDir, &ui_, &picker_, audio_.get(), &gui_,
        seed, browser_ ? static_cast<Browser*>(browser_.get()) : &openedAddresses_, &config_,
        DeviceDesc{bridge_.get(), permissions_.get(), gallery_.get(),
                   share_ ? static_cast<ShareSheet*>(share_.get()) : &sharedFiles_, files_.get(),
                   http_.get(), ads_.get(), ads_.get()}});
    engine_->SetFrameHooks(
        {[this](Scene& s) {
             ui_.Layout(s, windowSize());
             ui_.HandlePointer(s, input_, events_.pointerReleased);
             ui_.HandleText(s, events_.text, events_.backspaces);
         },
         [this](Scene& s) {
             if (glRenderer_) {
                 glRenderer_->DrawScene(s, window_->drawableSize());
                 ui_.Draw(s, *ImGui::GetBackgroundDrawList(), *glRenderer_);
             }
             ads_->Draw(*ImGui::GetForegroundDrawList(), windowSize());
             ImGui::Render();
             if (glRenderer_) glRenderer_->RenderImGui(ImGui::GetDrawData());
         }});
    return engine_->LoadSceneNow(options_.scene);
}

void App::Frame(float dt, const ScriptedInput& scripted) {
    if (const int signal = QuitSignals::Received(); signal && !engine_->quitRequested()) {
        log_.Write(std::string("quitting on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
        engine_->Quit();
    }
    if (window_) {
        if (scripted.press) window_->InjectPointer(*scripted.press, true);
        if (scripted.move) window_->InjectPointerMove(*scripted.move);
        if (scripted.release) window_->InjectPointer(*scripted.release, false);
        window_->PollEvents(input_, events_);
        if (events_.quit) engine_->Quit();
    } else {
        input_.pointerPressed = false;
        input_.backKey = false;
        events_ = {};
        if (scripted.press) {
            input_.pointer = *scripted.press;
            input_.pointerPressed = input_.pointerHeld = true;
        }
        if (scripted.move) input_.pointer = *scripted.move;
        if (scripted.release) {
            input_.pointer = *scripted.release;
            input_.pointerHeld = false;
            events_.pointerReleased = true;
        }
    }
    if (scripted.backKey) input_.backKey = true;
    events_.text += scripted.text;

    // An ad on screen covers the scene: presses, keys and typing go to the
    // ad alone, and a press on the banner's strip goes to the banner.
    // Releases always reach the scene, so a button held when the ad came
    // up is still let go.
    ads_->Update(dt);
    const bool modal = ads_->Modal();
    if (ads_->HandlePointer(input_.pointer, input_.pointerPressed, events_.pointerReleased, windowSize())) {
        input_.pointerPressed = false;
    }
    if (modal) {
        input_.pointerHeld = input_.backKey = false;
        events_.text.clear();
        events_.backspaces = 0;
    }

    picker_.SetViewport(windowSize());
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = dt > 0 ? dt : 1e-4f;
    if (window_) {
        window_->BeginImGuiFrame(input_);
        glRenderer_->BeginImGuiFrame();
    } else {
        io.DisplaySize = {windowSize().x, windowSize().y};
        io.MousePos = {input_.pointer.x, input_.pointer.y};
        io.MouseDown[0] = input_.pointerHeld || input_.pointerPressed;
    }
    ImGui::NewFrame();
    gui_.BeginPass(ui_.guiScale());
    engine_->RunFrame(dt, input_);
    if (window_) window_->Swap();
}

Status App::RunFrames(long count, const ScriptedInput& first) {
    for (long i = 0; i < count && !engine_->quitRequested(); ++i) {
        Frame(options_.fixedDt, i == 0 ? first : ScriptedInput{});
    }
    return {};
}

HouseAdsDesc App::AdsDesc(std::uint64_t seed) {
    const AdIds ids = AdIds::FromConfig(config_, log_);
    auto placement = [&](const std::string& name) {
        HouseAdsPlacement p{config_.GetInt("house_ads_" + name + "_fill"),
                            config_.GetInt("house_ads_" + name + "_latency_ms")};
        if (options_.ads == Options::AdFill::None) p = {0, 0};
        if (options_.ads == Options::AdFill::All) p = {100, 0};
        return p;
    };
    HouseAdsDesc desc;
    desc.units[ids.BANNER_ID] = placement("banner");
    desc.units[ids.WELCOME_INTERSTITIAL_ID] = placement("welcome");
    desc.units[ids.SAVE_INTERSTITIAL_ID] = placement("save");
    desc.units[ids.EXIT_INTERSTITIAL_ID] = placement("exit");
    desc.video = placement("video");
    desc.seed = seed;
    return desc;
}

bool App::RunRealTime(const std::function<bool()>& done, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!done()) {
        if (engine_->quitRequested()) return false;
        const auto now = Clock::now();
        if (std::chrono::duration<double>(now - start).count() > seconds) return false;
        // Frame time follows the wall clock, at most 60 frames a second.
        Frame(std::min(std::chrono::duration<float>(now - last).count(), 0.1f), {});
        last = now;
        std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
    }
    return true;
}

Status App::WaitFor(const std::string& text, double timeoutSeconds) {
    auto shown = [&] {
        for (Component* c : engine_->scene()->AllComponents()) {
            auto* label = dynamic_cast<Text*>(c);
            if (label && label->text == text && label->gameObject().activeInHierarchy()) return true;
        }
        return false;
    };
    if (RunRealTime(shown, timeoutSeconds)) return {};
    if (engine_->quitRequested()) return Error{"wait-for \"" + text + "\": the program quit"};
    return Error{"wait-for: no active label showed \"" + text + "\" within " + std::to_string(timeoutSeconds) +
                 " s"};
}

Status App::Click(glm::vec2 at) {
    ScriptedInput press;
    press.press = at;
    ScriptedInput release;
    release.release = at;
    Frame(options_.fixedDt, press);
    Frame(options_.fixedDt, release);
    return {};
}

// The screen point of the middle of catalogue figure `slot` of the scene's
// main controller (its `characters` field).
Result<glm::vec2> App::FigureScreenPoint(int slot) {
    Scene& scene = *engine_->scene();
    for (Component* c : scene.AllComponents()) {
        const ComponentClass* cls = c->componentClass();
        if (!cls || cls->name != "SceneMainManager") continue;
        const FieldInfo* field = cls->FindField("characters");
        if (!field) break;
        nlohmann::json paths;
        field->write(*c, paths);
        if (slot >= static_cast<int>(paths.size())) {
            return Error{"no figure in slot " + std::to_string(slot) + " (the page has " +
                         std::to_string(paths.size()) + ")"};
        }
        SceneObject* figure = paths[slot].is_string() ? scene.Find(paths[slot].get<std::string>()) : nullptr;
        if (!figure || !figure->activeInHierarchy()) {
            return Error{"the figure in slot " + std::to_string(slot) + " is not shown"};
        }
        glm::vec3 middle = figure->transform().position();
        if (auto* box = figure->GetComponent<BoxCollider>()) {
            middle = glm::vec3(figure->transform().LocalToWorldMatrix() * glm::vec4(box->center, 1.0f));
        }
        auto point = picker_.ScreenPointOf(scene, middle);
        if (!point) return Error{"the figure in slot " + std::to_string(slot) + " is not in view"};
        return *point;
    }
    return Error{"this scene has no main controller with catalogue figures"};
}

Status App::RunCommand(const ScriptCommand& c) {
    Scene* scene = engine_->scene();
    if (c.verb == "wait") {
        return RunFrames(static_cast<long>(std::ceil(c.number / options_.fixedDt - 1e-6)));
    }
    if (c.verb == "frames") return RunFrames(static_cast<long>(c.number));
    if (c.verb == "wait-for") return WaitFor(c.args[0], c.number);
    if (c.verb == "wait-real") {
        RunRealTime([] { return false; }, c.number);
        return {};
    }
    if (c.verb == "click") return Click({c.x, c.y});
    if (c.verb == "tap-figure") {
        picker_.SetViewport(windowSize());
        auto at = FigureScreenPoint(static_cast<int>(c.number));
        if (!at) return Error{"tap-figure: " + at.error().message};
        return Click(at.value());
    }
    if (c.verb == "drag") {
        constexpr int kSteps = 8;
        const glm::vec2 from{c.x, c.y}, to{c.x2, c.y2};
        ScriptedInput press;
        press.press = from;
        Frame(options_.fixedDt, press);
        for (int i = 1; i <= kSteps; ++i) {
            ScriptedInput move;
            move.move = from + (to - from) * (static_cast<float>(i) / kSteps);
            Frame(options_.fixedDt, move);
        }
        ScriptedInput release;
        release.release = to;
        Frame(options_.fixedDt, release);
        return {};
    }
    if (c.verb == "click-handler" || c.verb == "hold-handler" || c.verb == "release-handler") {
        ui_.Layout(*scene, windowSize());
        std::optional<int> argument;
        if (c.args.size() > 1) argument = static_cast<int>(c.number);
        const std::string bound = c.args[0] + (argument ? " with argument " + c.args[1] : "");
        auto spots = ui_.FindButtonsBoundTo(*scene, c.args[0], argument);
        if (spots.empty()) return Error{"no active button is bound to " + bound};
        const auto& spot = spots.front();
        const glm::vec2 centre = spot.rect.center();
        SceneObject* top = ui_.TopmostAt(*scene, centre);
        SceneObject& target = spot.button->gameObject();
        bool inside = false;
        for (SceneObject* o = top; o; o = o->parent()) inside = inside || o == &target;
        if (!inside) {
            return Error{"the button bound to " + bound + " (" + target.Path() +
                         ") is covered by " + (top ? top->Path() : std::string("nothing"))};
        }
        ScriptedInput in;
        if (c.verb != "release-handler") in.press = centre;
        if (c.verb == "release-handler") in.release = centre;
        Frame(options_.fixedDt, in);
        if (c.verb == "click-handler") {
            ScriptedInput up;
            up.release = centre;
            Frame(options_.fixedDt, up);
        }
        return {};
    }
    if (c.verb == "ad") {
        if (c.args[0] == "close") return ads_->CloseInterstitial();
        const ShowResult result = c.args[0] == "finish" ? ShowResult::Finished
                                  : c.args[0] == "skip"  ? ShowResult::Skipped
                                                         : ShowResult::Failed;
        return ads_->EndVideo(result);
    }
    if (c.verb == "key") {
        ScriptedInput in;
        in.backKey = true;
        Frame(options_.fixedDt, in);
        return {};
    }
    if (c.verb == "type") {
        ScriptedInput in;
        in.text = c.args[0];
        Frame(options_.fixedDt, in);
        return {};
    }
    if (c.verb == "screenshot") {
        auto pixels = renderer().ReadPixels();
        if (!pixels) return Error{"screenshot: " + pixels.error().message};
        auto png = EncodePng(pixels.value());
        if (!png) return Error{"screenshot: " + png.error().message};
        return WriteFileAtomic(c.args[0], png.value());
    }
    if (c.verb == "dump") {
        const std::string text =
            BuildDump(*engine_, settings_,
                      {playedSounds_.Take(), openedAddresses_.Take(), sharedFiles_.Take(),
                       permissions_->TakeRequests(), ads_->States(), logSink_->Take()})
                .dump(2);
        if (c.args[0] == "-") {
            std::cout << text << "\n" << std::flush;
            return {};
        }
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        return WriteFileAtomic(c.args[0], bytes);
    }
    return Error{"unknown command '" + c.verb + "'"};
}

int App::Run() {
    if (auto st = Start(); !st) {
        std::cerr << st.error().message << "\n";
        return 2;
    }
    if (options_.script) {
        auto text = ReadFileBytes(*options_.script);
        if (!text) {
            std::cerr << "script: " << text.error().message << "\n";
            return 2;
        }
        auto commands = ParseScript(std::string(text->begin(), text->end()));
        if (!commands) {
            std::cerr << "script " << options_.script->string() << ": " << commands.error().message << "\n";
            return 2;
        }
        for (const ScriptCommand& c : commands.value()) {
            if (engine_->quitRequested()) break;
            if (auto st = RunCommand(c); !st && !QuitSignals::Received()) {
                std::cerr << "script " << options_.script->string() << ": line " << c.line << ": "
                          << st.error().message << "\n";
                return 2;
            }
        }
        return 0;
    }
    if (options_.headless || options_.noDraw) {
        while (!engine_->quitRequested()) Frame(options_.fixedDt, {});
        return 0;
    }
    // Real time, at most 60 frames a second: a display without vertical
    // sync (a virtual one, say) must not spin a core.
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto last = Clock::now();
    while (!engine_->quitRequested()) {
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        Frame(dt, {});
        const auto spent = Clock::now() - now;
        if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
    }
    return 0;
}

}  // namespace

int RunApp(const Options& options) {
    QuitSignals::Install();
    App app(options);
    return app.Run();
}

}  // namespace dl
