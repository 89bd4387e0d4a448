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

#include <filesystem>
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
#include "platform/Log.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace dl::maintest {

struct MainSetup {
    int figures = 5;  // catalogue figures, "Grid/Figure<i>"
    int swords = 3;   // children of "Swords", the first one active
    // A JSON object written as the settings file before the first start;
    // "" for none.
    std::string settings;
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
    void RunFrame(float dt = 1.0f / 60.0f, bool backKey = false);

    std::vector<RecordingAudio::Played> TakeSounds() { return audio_.Take(); }
    std::vector<std::string> TakeOpened() { return browser_.Take(); }
    const std::vector<std::string>& logLines() const { return sink_->lines(); }
    void ClearLog() { sink_->Clear(); }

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
    std::unique_ptr<Engine> engine_;
};

}  // namespace dl::maintest
