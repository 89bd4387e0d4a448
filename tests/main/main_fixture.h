#pragma once
// A headless engine running a small main scene of its own ("MainTest"):
// five catalogue figures, a showcase figure with a number label, the
// panels, labels, fader, camera rig and a sword node with three children,
// wired to a SceneMainManager. Its sword burst is the prefab "TestBurst"
// (objects named "Burst" that would live a minute on their own). Every class of the program is registered.
//
// The settings file lives in a data folder that outlives the engine:
// Restart() builds a new engine (a new start of the app) on the same data,
// with the same seed. Sounds, opened addresses and the log are recorded.
//
//   MainEngine t;                 // loaded and started (one frame run)
//   t.Press("ButtonNextPressed");
//   EXPECT_EQ(t.manager().pageIndex, 1);

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "main/SceneMainManager.h"
#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/ComponentClass.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Gallery.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Permissions.h"
#include "platform/PlatformBridge.h"
#include "platform/ShareSheet.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "tests/support/ScriptedAds.h"
#include "tests/support/TempDir.h"

namespace dl::maintest {

// The ad units of the test config's "ad_ids".
constexpr const char* kWelcomeUnit = "pub/1000000001";
constexpr const char* kSaveUnit = "pub/1000000002";
constexpr const char* kExitUnit = "pub/1000000003";
constexpr const char* kBannerUnit = "pub/1000000004";

// Slots of the test scene's favourites panel, "Ui/PanelFavorite/Slot<i>".
constexpr int kFavoriteSlots = 16;

// The bridge's storage path: `path`, or an error from the bridge.
class StorageBridge : public PlatformBridge {
public:
    std::string path;
    bool fail = false;
    Result<std::shared_ptr<BridgeObject>> CallStatic(const std::string& className,
                                                     const std::string& method) override;
};

// The machine's file system with every folder probe remembered, folders
// that only seem to exist (outside the test's own folder), and writes that
// can be made to fail (as a full or read-only disk does).
class ProbedFileSystem : public LocalFileSystem {
public:
    using LocalFileSystem::LocalFileSystem;
    bool DirectoryExists(const std::string& path) const override {
        probes.push_back(path);
        return std::find(seeming.begin(), seeming.end(), path) != seeming.end() ||
               LocalFileSystem::DirectoryExists(path);
    }
    Status WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) override {
        if (failWrites) return Error{path + ": cannot write: Read-only file system", ErrorCause::ReadOnly};
        return LocalFileSystem::WriteAllBytes(path, bytes);
    }
    mutable std::vector<std::string> probes;
    std::vector<std::string> seeming;
    bool failWrites = false;
};

// Keeps each saved image (and other file) and answers with `answer` (at
// once), or never.
class FakeGallery : public Gallery {
public:
    struct Saved {
        std::vector<std::uint8_t> png;
        std::string album, fileName;
    };
    std::optional<std::string> answer = std::string();
    bool neverAnswer = false;
    std::vector<Saved> saved;
    std::vector<Saved> savedFiles;  // their bytes in `png`
    bool SaveImage(std::span<const std::uint8_t> png, const std::string& album, const std::string& fileName,
                   GalleryCallback done) override {
        saved.push_back({{png.begin(), png.end()}, album, fileName});
        if (!neverAnswer) done(answer);
        return true;
    }
    bool SaveFile(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName,
                  GalleryCallback done) override {
        savedFiles.push_back({{bytes.begin(), bytes.end()}, album, fileName});
        if (!neverAnswer) done(answer);
        return true;
    }
};

struct MainSetup {
    int figures = 5;  // catalogue figures, "Grid/Figure<i>"
    int swords = 3;   // children of "Swords", the first one active
    // A JSON object written as the settings file before the first start;
    // "" for none.
    std::string settings;
    float firstFrameDt = 1.0f / 60.0f;  // the frame each start runs
    Random* random = nullptr;           // the draws; null: seeded with 7
};

inline MainSetup Figures(int figures) {
    MainSetup s;
    s.figures = figures;
    return s;
}
inline MainSetup Swords(int swords) {
    MainSetup s;
    s.swords = swords;
    return s;
}
inline MainSetup Settings(std::string settings) {
    MainSetup s;
    s.settings = std::move(settings);
    return s;
}

// What the alert panel shows.
struct Alert {
    bool shown = false;
    bool success = false;  // the success icon is the one active
    std::string title, detail;
};

class MainEngine {
public:
    explicit MainEngine(MainSetup setup = {});
    ~MainEngine();
    MainEngine(const MainEngine&) = delete;
    MainEngine& operator=(const MainEngine&) = delete;

    // A new engine on the same data folder; loads the scene and runs its
    // first frame.
    void Restart();
    // Writes scenes/<name>.json and loads it in place of the main scene.
    Status LoadOtherScene(const std::string& name, std::string_view json);

    SceneMainManager& manager();
    SceneObject& object(std::string_view path);  // a test failure and a throw when missing
    Scene& scene() { return *engine_->scene(); }
    Engine& engine() { return *engine_; }
    SettingsStore& settings() { return *settings_; }
    // A fresh read of the settings file, as the next start would see it.
    int StoredInt(std::string_view key, int absent) const;

    // Calls handler `name` of the controller, as a button does.
    void Press(std::string_view name);
    void Press(std::string_view name, int argument);
    void RunFrame(float dt = 1.0f / 60.0f, bool backKey = false);
    // A frame in which the pointer goes down in the middle of the screen.
    void Tap(float dt = 1.0f / 60.0f);

    std::vector<RecordingAudio::Played> TakeSounds() { return audio_.Take().items; }
    // The clips of TakeSounds(), in order.
    std::vector<std::string> TakeClips() {
        std::vector<std::string> clips;
        for (const auto& played : audio_.Take().items) clips.push_back(played.clip);
        return clips;
    }
    std::vector<std::string> TakeOpened() { return browser_.Take().items; }
    const std::vector<std::string>& logLines() const { return sink_->lines(); }
    void ClearLog() { sink_->Clear(); }
    bool Logged(std::string_view part) const;  // a log line contains `part`
    Alert alert();
    void CloseAlert();  // the alert's close button
    std::string waitingText();

    // The device. The bridge reports storageRoot(); the cache folder is
    // cacheDir(); the network is real (libcurl).
    const std::filesystem::path& root() const { return dir_.path(); }
    std::filesystem::path storageRoot() const { return dir_.path() / "storage"; }
    std::filesystem::path cacheDir() const { return dir_.path() / "cache"; }
    StorageBridge& bridge() { return bridge_; }
    ProbedFileSystem& files() { return files_; }
    FakeGallery& gallery() { return gallery_; }
    RecordingShareSheet& share() { return share_; }
    FixedPermissions& permissions() { return permissions_; }
    testkit::ScriptedAds& ads() { return ads_; }
    Config& config() { return config_; }
    // Runs frames of `dt` until `done` holds or `wallSeconds` of real time
    // passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double wallSeconds, float dt = 1.0f / 60.0f);

private:
    testkit::TempDir dir_{"dl-main"};
    std::filesystem::path assets_;
    std::shared_ptr<CapturingLogSink> sink_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<SettingsStore> settings_;
    ComponentRegistry registry_;
    RecordingAudio audio_;
    RecordingBrowser browser_;
    Config config_;
    StorageBridge bridge_;
    ProbedFileSystem files_{dir_.path() / "cache"};
    FakeGallery gallery_;
    RecordingShareSheet share_;
    FixedPermissions permissions_{true};
    testkit::ScriptedAds ads_;
    float firstFrameDt_;
    Random* random_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace dl::maintest
