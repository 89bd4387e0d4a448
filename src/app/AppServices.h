#pragma once
// AppServices: everything the engine is built on, with the backends the
// options pick:
//   a window   SDL window with GL, SDL sound, xdg-open and xdg-email
//   --headless offscreen GL (no display needed), no sound device
//   --no-draw  no window and no GL: the null renderer, no sound device
//   a browser  SDL's canvas with WebGL 2, SDL sound (WebAudio), the page's
//              downloads, share, tabs and fetch (platform/web)
// Headless and logic-only runs record the addresses opened and the files
// shared without handing them to the desktop. Every run records the sounds
// played, addresses opened, files shared, permissions asked for and log
// lines, for the automation dump.
//
//   AppServices services(options);
//   if (auto st = services.Open(); !st) { /* st.error().message */ }
//   Engine engine(services.engineDesc());
//   …
//   services.ShutdownAds();  // before the engine goes
//
// Main thread only. Open() at most once; everything but log(), settings()
// and options() needs a successful Open(). The engine built from
// engineDesc() must be destroyed before the services. Unsaved settings are
// saved when the services go.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "app/CameraPicker.h"
#include "app/Options.h"
#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/ComponentClass.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "platform/Gallery.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PlatformBridge.h"
#include "platform/Renderer.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "platform/ShareSheet.h"
#include "platform/ui/ImGuiGui.h"
#include "platform/ui/UiContext.h"
#include "platform/ui/UiSystem.h"

namespace dl {

class DesktopPermissions;
class GlRenderer;
class HouseAds;
class LocalFileSystem;
class SdlWindow;
class WebPermissions;
struct DumpRecords;
struct HouseAdsDesc;

class AppServices {
public:
    // The log, the resources and the settings (read from the data folder).
    explicit AppServices(const Options& options);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // Reads the configuration and opens the backends. An error says why in
    // one line.
    Status Open();
    // The engine's description, every service filled in.
    EngineDesc engineDesc();
    // Stops the ads' worker: no ad event is raised afterwards. Harmless
    // before Open().
    void ShutdownAds();
    // What was recorded since the last call.
    DumpRecords TakeRecords();

    const Options& options() const { return options_; }
    Log& log() { return log_; }
    SettingsStore& settings() { return settings_; }
    // Both null in a --no-draw run; both set otherwise.
    SdlWindow* window() { return window_.get(); }
    GlRenderer* gl() { return glRenderer_.get(); }
    // The GL renderer, else the null one.
    Renderer& renderer();
    HouseAds& ads() { return *ads_; }
    UiSystem& ui() { return ui_; }
    ImGuiGui& gui() { return gui_; }
    CameraPicker& picker() { return picker_; }
    // The window's size in window pixels, else the size asked for.
    glm::vec2 windowSize() const;

private:
    // The device services: the desktop's (a window run's hand-offs, or
    // recordings alone), or the browser's.
    Status OpenDevice(bool desktop);
    HouseAdsDesc AdsDesc();

    const Options options_;
    std::shared_ptr<RecordingLogSink> logSink_;
    Log log_;
    ResourceStore resources_;
    SettingsStore settings_;
    ComponentRegistry registry_;
    Config config_;
    std::uint64_t seed_ = 1;
    RecordingAudio playedSounds_;
    std::unique_ptr<AudioOut> device_;
    std::unique_ptr<TeeAudio> audio_;
    RecordingBrowser openedAddresses_;
    std::unique_ptr<Browser> deviceBrowser_;
    std::unique_ptr<TeeBrowser> browser_;
    std::unique_ptr<PlatformBridge> bridge_;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<WebPermissions> permissions_;
#else
    std::unique_ptr<DesktopPermissions> permissions_;
#endif
    std::unique_ptr<Gallery> gallery_;
    RecordingShareSheet sharedFiles_;
    std::unique_ptr<ShareSheet> deviceShare_;
    std::unique_ptr<TeeShareSheet> share_;
    std::unique_ptr<LocalFileSystem> files_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<HouseAds> ads_;
    UiContext imgui_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> glRenderer_;
    NullRenderer nullRenderer_;
    UiSystem ui_;
    ImGuiGui gui_;
    CameraPicker picker_;
};

}  // namespace dl
