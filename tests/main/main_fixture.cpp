/*
 * Builds a small app start for tests: a temporary folder with the mirrored assets, a generated
 * scene and settings, and an engine whose device services are mostly recorders and fakes. The
 * constructor prepares the folder, registry and config once, then hands over to Restart(), which
 * rebuilds the log, stores, HTTP client and engine for each start. The settings file, the fakes
 * and what they recorded carry over from one start to the next. Tests act through Press(), Tap()
 * and RunFrame(), and read results from live scene objects, the captured log or a fresh read of
 * the settings file.
 */
#include "main_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <stdexcept>

#include "app/AppClasses.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/PanelAlert.h"
#include "platform/curl/CurlHttpClient.h"
#include "tests/support/ScratchAssets.h"

namespace dl::maintest {
namespace fs = std::filesystem;

namespace {

// Stands for the folder object the bridge hands out. It answers getAbsolutePath with the path it
// was built with and any other method with an error, so a wrong method name shows up in a test.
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

// The showcase figure as the main scene needs it: a Character over the
// twelve-box figure, with the skin number label among its descendants.
constexpr const char* kShowcase = R"({
  "name": "Showcase",
  "components": [{"class": "Character", "body": "Figure/Body"}],
  "children": [
    {"prefab": "ShowcaseFigure", "name": "Figure"},
    {"name": "Number", "components": [{"class": "Text", "text": "#"}]}
  ]
})";

// A burst that outlives the controller's own two seconds, so that the
// controller's timing is what the tests see.
constexpr const char* kBurst = R"({
  "name": "Burst",
  "components": [{"class": "ParticleBurst", "count": 4, "lifetime": 60}]
})";

// Builds the repeated parts as comma-separated fragments and pastes them into one template. A
// comma goes before each item but the first, so a count of 0 leaves a valid empty list.
std::string SceneJson(const MainSetup& setup) {
    std::string figures, paths, swords, slots, slotPaths;
    for (int i = 0; i < kFavoriteSlots; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        slots += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "components": [{"class": "Image"}]})";
        // The path repeats the name given to the slot just above. Both come from the same loop, so
        // the panel's skinImages follow the order of the children.
        slotPaths += std::string(i ? ", " : "") + "\"Ui/PanelFavorite/" + name + "\"";
    }
    for (int i = 0; i < setup.figures; ++i) {
        const std::string name = "Figure" + std::to_string(i);
        figures += std::string(i ? ",\n" : "") + R"({"prefab": "CatalogueFigure", "name": ")" + name + R"("})";
        // Lists the figures as the controller's characters in the order they are created: index 2
        // is "Grid/Figure2".
        paths += std::string(i ? ", " : "") + "\"Grid/" + name + "\"";
    }
    for (int i = 0; i < setup.swords; ++i) {
        // Only the first sword lacks an "active" key: 0 gives {"name": "Sword0"}, and 1 gives
        // {"name": "Sword1", "active": false}.
        swords += std::string(i ? ", " : "") + R"({"name": "Sword)" + std::to_string(i) +
                  (i ? R"(", "active": false})" : R"("})");
    }
    // Components refer to other objects by path, such as "Ui/PanelAlert/Title", so renaming or
    // moving an object here means changing each path that leads to it, and those the accessors
    // below use.
    return R"({
  "objects": [
    {"name": "CameraRig", "euler": [0, 30, 0],
     "components": [{"class": "Rotator", "rotateSpeed": 40, "dirClockWise": true}]},
    {"name": "Plane"},
    {"name": "Grid", "position": [0, 0.1, 0], "children": [)" + figures + R"(]},
    {"prefab": "TestShowcase", "name": "Showcase", "active": false},
    {"name": "Swords", "position": [1, 2, 3], "euler": [0, 0, 30], "children": [)" + swords + R"(]},
    {"name": "Ui", "children": [
      {"name": "Fader", "components": [{"class": "Image"}, {"class": "Fader"}]},
      {"name": "PanelIndex", "children": [
        {"name": "PageLabel", "components": [{"class": "Text", "text": "HERO"}]},
        {"name": "SoundLabel", "components": [{"class": "Text", "text": "Sound"}]}
      ]},
      {"name": "PanelShow", "active": false,
       "children": [{"name": "ButtonFavorite"}, {"name": "ButtonReport"}]},
      {"name": "PanelSave", "active": false},
      {"name": "PanelSaveAndroid", "active": false},
      {"name": "PanelAbout", "active": false},
      {"name": "PanelMore", "active": false},
      {"name": "PanelRate", "active": false},
      {"name": "PanelReportSkin", "active": false, "children": [
        {"name": "Reasons", "components": [{"class": "InputField"}]}
      ]},
      {"name": "PanelFavorite", "active": false, "children": [)" + slots + R"(],
       "components": [{"class": "PanelFavorite", "skinImages": [)" + slotPaths + R"(],
                       "favoriteManager": "Manager"}]},
      {"name": "PanelExit", "active": false},
      {"name": "PanelAlert", "active": false, "children": [
        {"name": "Success"}, {"name": "Fail"},
        {"name": "Title", "components": [{"class": "Text"}]},
        {"name": "Detail", "components": [{"class": "Text"}]}
       ],
       "components": [{"class": "PanelAlert", "successIcon": "Ui/PanelAlert/Success",
                       "failIcon": "Ui/PanelAlert/Fail", "line1": "Ui/PanelAlert/Title",
                       "line2": "Ui/PanelAlert/Detail"}]},
      {"name": "PanelWaiting", "active": false,
       "children": [{"name": "Message", "components": [{"class": "Text"}]}],
       "components": [{"class": "PanelWaiting", "text": "Ui/PanelWaiting/Message"}]}
    ]},
    {"name": "Manager", "components": [
      {"class": "AudioSource"},
      {"class": "FavoriteManager", "skinCount": 980},
      {"class": "SceneMainManager",
       "textId": "Ui/PanelIndex/PageLabel",
       "characters": [)" + paths + R"(],
       "characterShow": "Showcase",
       "panelIndex": "Ui/PanelIndex", "panelShow": "Ui/PanelShow",
       "panelSave": "Ui/PanelSave", "panelSaveAndroid": "Ui/PanelSaveAndroid",
       "panelAbout": "Ui/PanelAbout", "panelMore": "Ui/PanelMore",
       "panelRate": "Ui/PanelRate", "panelExit": "Ui/PanelExit",
       "panelReportSkin": "Ui/PanelReportSkin", "panelFavorite": "Ui/PanelFavorite",
       "reportReasonsInput": "Ui/PanelReportSkin/Reasons", "favoriteManager": "Manager",
       "panelAlert": "Ui/PanelAlert", "panelWaiting": "Ui/PanelWaiting",
       "plane": "Plane", "grid": "Grid",
       "currentSoundText": "Ui/PanelIndex/SoundLabel",
       "fader": "Ui/Fader",
       "soundClick": "Sounds/Click", "soundSuccess": "Sounds/Success",
       "cameraRotator": "CameraRig",
       "swordNode": "Swords",
       "swordParticlePrefab": "TestBurst",
       "buttonFavorite": "Ui/PanelShow/ButtonFavorite", "buttonReport": "Ui/PanelShow/ButtonReport"}
    ]}
  ]
})";
}

// Replaces a file that exists but creates no folder, so the parent must be there already. Binary
// mode keeps line ends as given, and the stream closes on return, so the text can be read right
// after.
void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

}  // namespace

// Answers the same for any class and method. The fields are read at the time of the call, so a
// test can change the path or switch on the failure between two calls.
Result<std::shared_ptr<BridgeObject>> StorageBridge::CallStatic(const std::string& className,
                                                               const std::string& method) {
    if (fail) return Error{"Storage bridge failed calling " + className + "." + method};
    return std::shared_ptr<BridgeObject>(std::make_shared<PathObject>(path));
}

// The folder member is declared before the assets path and the file system, which are both built
// from it; that order has to stay.
MainEngine::MainEngine(MainSetup setup) : assets_(dir_ / "assets"), firstFrameDt_(setup.firstFrameDt), random_(setup.random) {
    fs::create_directory(assets_);
    // Comes before the test's own files: WriteFile makes no folders, so prefabs and scenes have to
    // be there from the mirror.
    testkit::MirrorAssets(DL_TEST_ASSETS, assets_);
    WriteFile(assets_ / "prefabs" / "TestShowcase.json", kShowcase);
    WriteFile(assets_ / "prefabs" / "TestBurst.json", kBurst);
    WriteFile(assets_ / "scenes" / "MainTest.json", SceneJson(setup));
    fs::create_directory(dir_ / "data");
    // With no settings given, no file is written, and the first start runs as on a new device.
    if (!setup.settings.empty()) WriteFile(dir_ / "data" / "settings.json", setup.settings);
    // Done once, since every engine that Restart() builds is given this same registry.
    RegisterAppClasses(registry_);
    fs::create_directory(storageRoot());
    bridge_.path = storageRoot().string();
    // The list in "ad_ids" is joined from a std::string first, because two plain character
    // pointers cannot be added. From the third entry on, each named unit is followed by one the
    // tests have no name for.
    auto config = Config::FromDefaults({{"privacy_page", "https://maker.example"},
                                        {"store_page", "market://details?id=test.dressloft"},
                                        {"account_site", "https://account.example"},
                                        {"skin_file_host", "https://files.example"},
                                        {"report_server", "http://127.0.0.1:9"},
                                        {"ad_ids", std::string("pub~1000000000,pub~1000000009,") + kWelcomeUnit +
                                                       ",pub/2000000001," + kSaveUnit + ",pub/2000000002," +
                                                       kExitUnit + ",pub/2000000003," + kBannerUnit +
                                                       ",pub/2000000004"},
                                        {"video_ads_game_id", "1234567"}},
                                       "test");
    if (!config) throw std::runtime_error(config.error().message);
    config_ = std::move(config.value());
    // The first start takes the same path as later ones, so a test that restarts sees no
    // difference in setup.
    Restart();
}

// The engine goes first because it was given a plain pointer to the HTTP client.
MainEngine::~MainEngine() {
    engine_.reset();
    http_.reset();
}

void MainEngine::Restart() {
    // The old engine and client are torn down before the log they were built on is replaced below.
    // The engine also has to let go of the client before that is destroyed.
    engine_.reset();
    http_.reset();
    // A new sink for each start, so lines logged before a restart are no longer found by Logged().
    sink_ = std::make_shared<CapturingLogSink>();
    log_ = std::make_unique<Log>(sink_);
    resources_ = std::make_unique<ResourceStore>(assets_);
    // Opens the same file on each start, which is how saved values reach the next one.
    settings_ = std::make_unique<SettingsStore>(dir_ / "data" / "settings.json", *log_);
    http_ = std::make_unique<CurlHttpClient>(*log_);
    EngineDesc desc{*log_, *resources_, *settings_, registry_, assets_};
    // The order must match the device's fields. The one ads_ object fills both of the last two
    // places, so tests script and observe them together.
    desc.device = {&bridge_, &permissions_, &gallery_, &share_, &files_, http_.get(), &ads_, &ads_};
    desc.audio = &audio_;
    desc.browser = &browser_;
    desc.config = &config_;
    desc.seed = 7;
    desc.random = random_;
    engine_ = std::make_unique<Engine>(desc);
    // Reports the loader's message as a test failure and then throws, since no accessor could work
    // without the scene.
    if (auto st = engine_->LoadSceneNow("MainTest"); !st) {
        ADD_FAILURE() << st.error().message;
        throw std::runtime_error(st.error().message);
    }
    // Runs one frame, so tests begin with a scene that has started. Its length can be set for
    // tests that depend on a slow or fast first frame.
    RunFrame(firstFrameDt_);
}

// Writes over a scene of the same name. After the load, manager() and the alert helpers work only
// if the new scene has objects under the same paths.
Status MainEngine::LoadOtherScene(const std::string& name, std::string_view json) {
    WriteFile(assets_ / "scenes" / (name + ".json"), json);
    return engine_->LoadSceneNow(name);
}

// Throws because a reference cannot stand for a missing object. The failure is added first, so
// that the path appears in the test's output.
SceneObject& MainEngine::object(std::string_view path) {
    SceneObject* o = scene().Find(path);
    if (!o) {
        ADD_FAILURE() << "no object " << path;
        throw std::logic_error("no object");
    }
    return *o;
}

// Looked up afresh on each call, so it stays right after a restart; a reference kept from before
// does not.
SceneMainManager& MainEngine::manager() {
    return *object("Manager").GetComponent<SceneMainManager>();
}

// Reads the file through a second store, so a value that is only in the running store's memory and
// not yet written does not show. What the read logs goes to the shared sink.
int MainEngine::StoredInt(std::string_view key, int absent) const {
    Log quiet(sink_);
    return SettingsStore(dir_ / "data" / "settings.json", quiet).GetInt(key, absent);
}

// Goes through the class's handler table by name, so it also checks that the name is registered.
// The ASSERT leaves only this function; the test itself goes on.
void MainEngine::Press(std::string_view name) {
    SceneMainManager& m = manager();
    ASSERT_TRUE(m.componentClass()->Invoke(m, name)) << "no handler " << name;
}

void MainEngine::Press(std::string_view name, int argument) {
    SceneMainManager& m = manager();
    ASSERT_TRUE(m.componentClass()->Invoke(m, name, argument)) << "no handler " << name;
}

// Reads the texts whether or not the panel is open, so check `shown` before taking them for a
// message on screen.
Alert MainEngine::alert() {
    Alert a;
    a.shown = object("Ui/PanelAlert").activeSelf();
    a.success = object("Ui/PanelAlert/Success").activeSelf();
    a.title = object("Ui/PanelAlert/Title").GetComponent<Text>()->text;
    a.detail = object("Ui/PanelAlert/Detail").GetComponent<Text>()->text;
    return a;
}

// Calls the component directly and not through a handler of the controller.
void MainEngine::CloseAlert() { object("Ui/PanelAlert").GetComponent<PanelAlert>()->Hide(); }

std::string MainEngine::waitingText() {
    return object("Ui/PanelWaiting/Message").GetComponent<Text>()->text;
}

// Looks for a plain, case-sensitive piece of text in the lines kept since the last start or
// ClearLog().
bool MainEngine::Logged(std::string_view part) const {
    return std::any_of(sink_->lines().begin(), sink_->lines().end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// Bounded by real time because the network does not follow the frames' dt. The condition is tested
// first, so nothing runs if it already holds. Game time can run far ahead: 5 seconds with 2 ms
// pauses allow up to 2500 frames, about 41 seconds at 1/60.
bool MainEngine::RunUntil(const std::function<bool()>& done, double wallSeconds, float dt) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        RunFrame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Sets pressed and held together, as on the first frame of a touch. The point is the middle of a
// 540x960 screen. The next RunFrame() builds its input anew, so the touch lasts one frame.
void MainEngine::Tap(float dt) {
    InputState input;
    input.pointer = {270, 480};
    input.pointerPressed = input.pointerHeld = true;
    engine_->RunFrame(dt, input);
}

// Each frame gets its own input, so the back key counts for this frame alone and has to be passed
// again to be held.
void MainEngine::RunFrame(float dt, bool backKey) {
    InputState input;
    input.backKey = backKey;
    engine_->RunFrame(dt, input);
}

}  // namespace dl::maintest
