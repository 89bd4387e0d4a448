/*
 * Owns the services the engine runs on and picks the implementation of each. Open builds them in
 * order of need: configuration, window and renderer, audio, device services, seed, then ads.
 * engineDesc hands out references and pointers to them, so this object has to outlive the engine.
 * Recorders beside the real devices keep sounds, opened addresses and shared files, which
 * TakeRecords collects together with the log.
 */
#include "app/AppServices.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "ads/AdIds.h"
#include "app/AppClasses.h"
#include "app/AppConfig.h"
#include "app/Dump.h"
#include "platform/FileSystem.h"
#include "platform/desktop/HouseAds.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebBrowser.h"
#include "platform/web/WebGallery.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebPermissions.h"
#include "platform/web/WebShareSheet.h"
#else
#include "platform/curl/CurlHttpClient.h"
#include "platform/desktop/DesktopBridge.h"
#include "platform/desktop/DesktopGallery.h"
#include "platform/desktop/DesktopPermissions.h"
#include "platform/desktop/XdgBrowser.h"
#include "platform/desktop/XdgShareSheet.h"
#endif
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "skin/FigureMesh.h"

namespace dl {

AppServices::AppServices(const Options& options)
    : options_(options),
      logSink_(std::make_shared<RecordingLogSink>(std::make_shared<StderrLogSink>())),
      log_(logSink_),
      resources_(options.assetsDir),
      settings_(SettingsFile(options.dataDir), log_) {}

// A failed save can only be logged here, since a destructor returns nothing. The ImGui backends
// close in the reverse order of their start in Open, and the renderer is released before the
// window it draws in. The null checks cover an Open that failed partway.
AppServices::~AppServices() {
    if (settings_.unsaved()) {
        if (auto saved = settings_.Save(); !saved) log_.Write("settings not saved: " + saved.error().message);
    }
    if (glRenderer_) glRenderer_->ShutdownImGui();
    if (window_) window_->ShutdownImGui();
    glRenderer_.reset();
    window_.reset();
}

Status AppServices::Open() {
    auto config = LoadAppConfig(options_);
    if (!config) return config.error();
    config_ = std::move(config.value());
    RegisterAppClasses(registry_);

    // A headless run still opens a window and draws, but gets no real audio; a noDraw run has no
    // window at all.
    const bool desktop = !options_.headless && !options_.noDraw;
    // Set before SdlWindow::Create, since SDL reads the driver names when it starts. The 0 leaves
    // values already in the environment alone, so a caller can choose another driver.
    if (options_.headless) {
        // Offscreen GL, no display or audio device needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (!options_.noDraw) {
        auto window = SdlWindow::Create({"Dressloft", options_.window});
        if (!window) return Error{"cannot open a window: " + window.error().message};
        window_ = std::move(window.value());
#ifdef __EMSCRIPTEN__
        auto gl = GlRenderer::Create(log_, resources_, GlRenderer::Multisampling::Never);
#else
        auto gl = GlRenderer::Create(log_, resources_);
#endif
        if (!gl) return Error{"cannot draw: " + gl.error().message};
        glRenderer_ = std::move(gl.value());
        if (auto added = AddSkinMeshes(glRenderer_->meshes()); !added) return added.error();
        // The window's backend starts first; if it fails, the renderer's is not tried.
        if (!window_->InitImGui() || !glRenderer_->InitImGui()) return Error{"cannot start the GUI"};
    }
    if (desktop) {
        device_ = std::make_unique<SdlAudio>(log_);
    } else {
        device_ = std::make_unique<NullAudio>();
    }
    audio_ = std::make_unique<TeeAudio>(*device_, playedSounds_);
    if (auto opened = OpenDevice(desktop); !opened) return opened;
    // Has to be set before AdsDesc copies it; engineDesc passes the same number to the engine. A
    // given seed of 0 counts, because the option is tested for presence and not for value.
    seed_ = options_.seed ? *options_.seed
                          : static_cast<std::uint64_t>(
                                std::chrono::steady_clock::now().time_since_epoch().count());
    ads_ = std::make_unique<HouseAds>(AdsDesc(), log_);
    return {};
}

#ifdef __EMSCRIPTEN__

// The browser's device: downloads for the gallery and the game's skin pack,
// the Web Share API, new tabs, the page's fetch. No storage folder: the
// Minecraft exports download (the configuration's "minecraft_export").
Status AppServices::OpenDevice(bool) {
    deviceBrowser_ = std::make_unique<WebBrowser>(log_);
    browser_ = std::make_unique<TeeBrowser>(*deviceBrowser_, openedAddresses_);
    deviceShare_ = std::make_unique<WebShareSheet>(log_);
    share_ = std::make_unique<TeeShareSheet>(*deviceShare_, sharedFiles_);
    bridge_ = std::make_unique<NoPlatformBridge>();
    permissions_ = std::make_unique<WebPermissions>();
    gallery_ = std::make_unique<WebGallery>(log_);
    files_ = std::make_unique<LocalFileSystem>(CacheDir());
    http_ = std::make_unique<WebHttpClient>(log_);
    return {};
}

#else

Status AppServices::OpenDevice(bool desktop) {
    // Otherwise browser_ and share_ stay null and engineDesc passes the recorders themselves, so
    // addresses and files are noted without reaching a real browser or share sheet.
    if (desktop) {
        deviceBrowser_ = std::make_unique<XdgBrowser>(log_);
        browser_ = std::make_unique<TeeBrowser>(*deviceBrowser_, openedAddresses_);
        deviceShare_ = std::make_unique<XdgShareSheet>(log_);
        share_ = std::make_unique<TeeShareSheet>(*deviceShare_, sharedFiles_);
    }
    auto permissionMode = ParsePermissionMode(config_.GetString("storage_permission"));
    if (!permissionMode) return Error{"config storage_permission: " + permissionMode.error().message};
    // The bridge and the permissions get the same root, so both work on one folder.
    const std::string storageRoot = StorageRoot(options_, config_).string();
    bridge_ = std::make_unique<DesktopBridge>(storageRoot);
    permissions_ = std::make_unique<DesktopPermissions>(storageRoot, permissionMode.value());
    gallery_ = std::make_unique<DesktopGallery>(PicturesDir(options_, config_, log_), log_);
    files_ = std::make_unique<LocalFileSystem>(CacheDir());
    http_ = std::make_unique<CurlHttpClient>(log_);
    return {};
}

#endif

HouseAdsDesc AppServices::AdsDesc() {
    const AdIds ids = AdIds::FromConfig(config_, log_);
    auto placement = [&](const std::string& name) {
        HouseAdsPlacement p{config_.GetInt("house_ads_" + name + "_fill"),
                            config_.GetInt("house_ads_" + name + "_latency_ms")};
        // The option overrides the configured numbers: a placement set to 40 percent and 800 ms
        // becomes 0 and 0 with None, or 100 and 0 with All.
        if (options_.ads == Options::AdFill::None) p = {0, 0};
        if (options_.ads == Options::AdFill::All) p = {100, 0};
        return p;
    };
    HouseAdsDesc desc;
    // Units are keyed by id, so placements with equal ids share one entry and the later line wins:
    // if save and exit had the same id, exit's numbers would stay.
    desc.units[ids.BANNER_ID] = placement("banner");
    desc.units[ids.WELCOME_INTERSTITIAL_ID] = placement("welcome");
    desc.units[ids.SAVE_INTERSTITIAL_ID] = placement("save");
    desc.units[ids.EXIT_INTERSTITIAL_ID] = placement("exit");
    desc.video = placement("video");
    desc.seed = seed_;
    return desc;
}

// Needs a successful Open, which creates the objects behind the device pointers. One HouseAds
// serves as both ads and videoAds.
EngineDesc AppServices::engineDesc() {
    return EngineDesc{
        .log = log_,
        .resources = resources_,
        .settings = settings_,
        .registry = registry_,
        .assetsDir = options_.assetsDir,
        .ui = &ui_,
        .picker = &picker_,
        .audio = audio_.get(),
        .gui = &gui_,
        .seed = seed_,
        .browser = browser_ ? static_cast<Browser*>(browser_.get()) : &openedAddresses_,
        .config = &config_,
        .device =
            DeviceDesc{
                .bridge = bridge_.get(),
                .permissions = permissions_.get(),
                .gallery = gallery_.get(),
                .share = share_ ? static_cast<ShareSheet*>(share_.get()) : &sharedFiles_,
                .files = files_.get(),
                .http = http_.get(),
                .ads = ads_.get(),
                .videoAds = ads_.get(),
            },
    };
}

// App's destructor calls this even after a failed Open, when ads_ may be null. The object itself
// stays, so the engine's pointer to it remains valid until the engine goes.
void AppServices::ShutdownAds() {
    if (ads_) ads_->Shutdown();
}

// Needs a successful Open: permissions_ and ads_ are used without a null check.
DumpRecords AppServices::TakeRecords() {
    return {playedSounds_.Take(), openedAddresses_.Take(), sharedFiles_.Take(),
            permissions_->TakeRequests(), ads_->States(), logSink_->Take()};
}

// Without a GL renderer, as in a noDraw run, callers get nullRenderer_, so the reference is valid
// either way.
Renderer& AppServices::renderer() {
    return glRenderer_ ? static_cast<Renderer&>(*glRenderer_) : nullRenderer_;
}

// Without a window the size from the options stands in, so layout and scripted pointer positions
// still have a frame to refer to.
glm::vec2 AppServices::windowSize() const {
    return window_ ? glm::vec2(window_->windowSize()) : glm::vec2(options_.window);
}

}  // namespace dl
