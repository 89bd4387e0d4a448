#pragma once
// Engine: owns the frame clock, input state, main-thread queue and the
// current scene, and runs frames in the order written in Scene.h.
//
// Backends plug in beneath it: a window backend feeds each frame's input
// and duration, supplies the tap picker and the UI events, and draws
// between the GUI pass and the queue drain (FrameHooks). Headless runs and
// tests call RunFrame() with a fixed step.
//
// Main thread only, except Services::mainThread.Post().

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/FrameClock.h"
#include "platform/Gallery.h"
#include "platform/Gui.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadQueue.h"
#include "platform/Permissions.h"
#include "platform/PlatformBridge.h"
#include "platform/Result.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/Services.h"
#include "platform/ShareSheet.h"
#include "platform/Random.h"
#include "platform/UiEvents.h"
#include "platform/ads/NoAds.h"

namespace dl {

class Log;
class ResourceStore;
class SettingsStore;

// Finds the 3D object under a screen point (window pixels), or null.
class TapPicker {
public:
    virtual ~TapPicker() = default;
    virtual SceneObject* Pick(Scene& scene, glm::vec2 screen) = 0;
};

// Optional per-frame work of a backend.
struct FrameHooks {
    std::function<void(Scene&)> ui;    // step 3, before the 3D tap: UI pointer and text events
    std::function<void(Scene&)> draw;  // step 8
    // A scene became the current one (LoadSceneNow, or the deferred load
    // of step 10), before its first frame.
    std::function<void(Scene&)> loaded;
};

// The device services of EngineDesc; each null one is replaced by a stand-in
// that knows no platform class, holds no permission, has no gallery,
// records shares, keeps its cache under the system's temporary folder, has
// no network and no ads.
struct DeviceDesc {
    PlatformBridge* bridge = nullptr;
    Permissions* permissions = nullptr;
    Gallery* gallery = nullptr;
    ShareSheet* share = nullptr;
    FileSystem* files = nullptr;
    HttpClient* http = nullptr;
    MobileAds* ads = nullptr;
    VideoAds* videoAds = nullptr;
};

struct EngineDesc {
    Log& log;
    ResourceStore& resources;
    SettingsStore& settings;
    const ComponentRegistry& registry;
    std::filesystem::path assetsDir;
    UiEvents* ui = nullptr;           // null: no UI
    TapPicker* picker = nullptr;      // null: taps reach nothing
    AudioOut* audio = nullptr;        // null: silence
    Gui* gui = nullptr;               // null: GUI calls do nothing
    std::uint64_t seed = 1;           // every random draw follows from it
    Random* random = nullptr;         // null: the engine's own, from `seed`
    Browser* browser = nullptr;       // null: addresses are only recorded
    const Config* config = nullptr;   // null: nothing configured
    DeviceDesc device{};
};

class Engine : public SceneControl {
public:
    explicit Engine(const EngineDesc& desc);
    ~Engine() override;

    // Builds scene `name` now and makes it current; on failure the current
    // scene stays.
    Status LoadSceneNow(const std::string& name);
    // SceneControl: both take effect at the end of the current frame.
    void LoadScene(const std::string& name) override { pendingScene_ = name; }
    void Quit() override { quit_ = true; }
    SceneObject* Instantiate(const std::string& prefab, SceneObject& parent) override;
    bool quitRequested() const { return quit_; }

    // One frame of `dt` seconds with this frame's input.
    void RunFrame(float dt, const InputState& input = {});
    void SetFrameHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }

    Scene* scene() { return scene_.get(); }
    const FrameClock& clock() const { return clock_; }
    MainThreadQueue& mainThread() { return queue_; }
    const Services& services() const { return services_; }
    SceneLoader& loader() { return loader_; }
    // The last failed deferred scene load, if any (also logged).
    const std::optional<Error>& lastLoadError() const { return loadError_; }

private:
    Log& log_;
    FrameClock clock_;
    InputState input_;
    MainThreadQueue queue_;
    NoUiEvents noUi_;
    NullAudio noAudio_;
    NullGui noGui_;
    RecordingBrowser noBrowser_;
    Config noConfig_;
    NoPlatformBridge noBridge_;
    FixedPermissions noPermissions_{false};
    NoGallery noGallery_;
    RecordingShareSheet noShare_;
    LocalFileSystem tempFiles_;
    NoHttpClient noHttp_;
    NoAds noAds_;
    Random random_;
    TapPicker* picker_;
    SceneLoader loader_;
    Services services_;
    FrameHooks hooks_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingScene_;
    std::optional<Error> loadError_;
    bool quit_ = false;
};

}  // namespace dl
