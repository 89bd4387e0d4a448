#pragma once
// What the fuzz targets share: a stop on a broken promise, a log sink that
// only counts, a scratch folder, and every service a scene component may
// reach, as null or recording stand-ins over a log and a settings store of
// the target's choosing.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/FrameClock.h"
#include "platform/Gallery.h"
#include "platform/Gui.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Permissions.h"
#include "platform/PlatformBridge.h"
#include "platform/Random.h"
#include "platform/ResourceStore.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "platform/ShareSheet.h"
#include "platform/UiEvents.h"
#include "platform/ads/NoAds.h"

namespace fuzzkit {

[[noreturn]] inline void Broken(const char* target, const char* what) {
    std::fprintf(stderr, "%s: broken promise: %s\n", target, what);
    std::abort();
}

// Counts lines instead of keeping them, so a long run does not grow.
class CountingLogSink : public dl::LogSink {
public:
    void Line(std::string_view) override { ++lines; }
    long lines = 0;
};

// A fresh folder of this process's own, emptied again by Clear(). It lies
// in /dev/shm where there is one: the code under test syncs every file it
// writes, which on a disk costs milliseconds a run.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name) {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        path_ = base / (name + "-" + std::to_string(::getpid()));
        Clear();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Clear() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
    }

private:
    std::filesystem::path path_;
};

class NoSceneControl : public dl::SceneControl {
public:
    void LoadScene(const std::string&) override {}
    void Quit() override {}
    dl::SceneObject* Instantiate(const std::string&, dl::SceneObject&) override { return nullptr; }
};

// Nothing here touches the disk but `settings`, which the caller owns, and
// the resource store, which reads `assetsDir` on demand.
struct NullServices {
    NullServices(dl::Log& log, dl::SettingsStore& settings, const std::filesystem::path& assetsDir,
                 const std::filesystem::path& cacheDir)
        : resources(assetsDir), files(cacheDir), services{log,    clock,   input,      resources, settings,
                                                          ui,     control, mainThread, audio,     random,
                                                          gui,    browser, config,     bridge,    permissions,
                                                          gallery, share,  files,      http,      ads,
                                                          ads} {}

    dl::FrameClock clock;
    dl::InputState input;
    dl::ResourceStore resources;
    dl::NoUiEvents ui;
    NoSceneControl control;
    dl::MainThreadQueue mainThread;
    dl::NullAudio audio;
    dl::Random random{1};
    dl::NullGui gui;
    dl::RecordingBrowser browser;
    dl::Config config;
    dl::NoPlatformBridge bridge;
    dl::FixedPermissions permissions{false};
    dl::NoGallery gallery;
    dl::RecordingShareSheet share;
    dl::LocalFileSystem files;
    dl::NoHttpClient http;
    dl::NoAds ads;
    dl::Services services;
};

}  // namespace fuzzkit
