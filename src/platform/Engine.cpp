#include "platform/Engine.h"

#include "platform/Log.h"

namespace dl {

Engine::Engine(const EngineDesc& d)
    : log_(d.log),
      tempFiles_(std::filesystem::temp_directory_path() / "dressloft-cache"),
      random_(d.seed),
      picker_(d.picker),
      loader_(d.registry, d.assetsDir, d.resources),
      services_{d.log,
                clock_,
                input_,
                d.resources,
                d.settings,
                d.ui ? *d.ui : static_cast<UiEvents&>(noUi_),
                *this,
                queue_,
                d.audio ? *d.audio : static_cast<AudioOut&>(noAudio_),
                d.random ? *d.random : random_,
                d.gui ? *d.gui : static_cast<Gui&>(noGui_),
                d.browser ? *d.browser : static_cast<Browser&>(noBrowser_),
                d.config ? *d.config : noConfig_,
                d.device.bridge ? *d.device.bridge : static_cast<PlatformBridge&>(noBridge_),
                d.device.permissions ? *d.device.permissions : static_cast<Permissions&>(noPermissions_),
                d.device.gallery ? *d.device.gallery : static_cast<Gallery&>(noGallery_),
                d.device.share ? *d.device.share : static_cast<ShareSheet&>(noShare_),
                d.device.files ? *d.device.files : static_cast<FileSystem&>(tempFiles_),
                d.device.http ? *d.device.http : static_cast<HttpClient&>(noHttp_),
                d.device.ads ? *d.device.ads : static_cast<MobileAds&>(noAds_),
                d.device.videoAds ? *d.device.videoAds : static_cast<VideoAds&>(noAds_)} {}

Engine::~Engine() { scene_.reset(); }

SceneObject* Engine::Instantiate(const std::string& prefab, SceneObject& parent) {
    auto made = loader_.Instantiate(prefab, parent);
    if (!made) {
        log_.Write("prefab '" + prefab + "' failed: " + made.error().message);
        return nullptr;
    }
    return made.value();
}

Status Engine::LoadSceneNow(const std::string& name) {
    // On failure the current scene stays.
    auto scene = loader_.Load(name, services_);
    if (!scene) return scene.error();
    scene_ = std::move(scene.value());
    if (hooks_.loaded) hooks_.loaded(*scene_);
    return {};
}

void Engine::RunFrame(float dt, const InputState& input) {
    clock_.BeginFrame(dt);
    input_ = input;
    if (!scene_) return;
    Scene& s = *scene_;

    if (hooks_.ui) hooks_.ui(s);
    if (input_.pointerPressed && picker_) {
        if (SceneObject* hit = picker_->Pick(s, input_.pointer)) s.DeliverTap(*hit);
    }
    s.StartPending();
    s.Update();
    services_.http.Pump();
    s.StepTasks();
    s.RunGui();
    if (hooks_.draw) hooks_.draw(s);
    queue_.Drain();
    s.EndFrame();

    if (pendingScene_) {
        const std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        if (auto st = LoadSceneNow(name); !st) {
            log_.Write("scene load failed: " + st.error().message);
            loadError_ = st.error();
        }
    }
}

}  // namespace dl
