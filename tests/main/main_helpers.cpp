#include "tests/main/main_helpers.h"

#include <gtest/gtest.h>

#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/PanelAlert.h"

namespace dl::maintest {

namespace {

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

std::string SceneJson(int figureCount, int swordCount) {
    std::string figures, paths, swords, slots, slotPaths;
    for (int i = 0; i < kFavoriteSlots; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        slots += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "components": [{"class": "Image"}]})";
        slotPaths += std::string(i ? ", " : "") + "\"Ui/PanelFavorite/" + name + "\"";
    }
    for (int i = 0; i < figureCount; ++i) {
        const std::string name = "Figure" + std::to_string(i);
        figures += std::string(i ? ",\n" : "") + R"({"prefab": "CatalogueFigure", "name": ")" + name + R"("})";
        paths += std::string(i ? ", " : "") + "\"Grid/" + name + "\"";
    }
    for (int i = 0; i < swordCount; ++i) {
        swords += std::string(i ? ", " : "") + R"({"name": "Sword)" + std::to_string(i) +
                  (i ? R"(", "active": false})" : R"("})");
    }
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
      {"name": "PanelShow", "active": false},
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
       "swordParticlePrefab": "TestBurst"}
    ]}
  ]
})";
}

testkit::TestEngineDesc Desc(int figures, int swords) {
    return {.assets = {{"prefabs/TestShowcase.json", kShowcase},
                       {"prefabs/TestBurst.json", kBurst},
                       {"scenes/MainTest.json", SceneJson(figures, swords)}},
            .devices = true,
            .scene = "MainTest",
            .seed = 7};
}

}  // namespace

testkit::TestEngineDesc MainDesc() { return Desc(5, 3); }
testkit::TestEngineDesc Figures(int figures) { return Desc(figures, 3); }
testkit::TestEngineDesc Swords(int swords) { return Desc(5, swords); }

testkit::TestEngineDesc Settings(std::string settings) {
    testkit::TestEngineDesc desc = MainDesc();
    desc.settings = std::move(settings);
    return desc;
}

SceneMainManager& Manager(testkit::TestEngine& t) { return *t.object("Manager").GetComponent<SceneMainManager>(); }

void Press(testkit::TestEngine& t, std::string_view name) {
    SceneMainManager& m = Manager(t);
    ASSERT_TRUE(m.componentClass()->Invoke(m, name)) << "no handler " << name;
}

void Press(testkit::TestEngine& t, std::string_view name, int argument) {
    SceneMainManager& m = Manager(t);
    ASSERT_TRUE(m.componentClass()->Invoke(m, name, argument)) << "no handler " << name;
}

Alert ShownAlert(testkit::TestEngine& t) {
    Alert a;
    a.shown = t.object("Ui/PanelAlert").activeSelf();
    a.success = t.object("Ui/PanelAlert/Success").activeSelf();
    a.title = t.object("Ui/PanelAlert/Title").GetComponent<Text>()->text;
    a.detail = t.object("Ui/PanelAlert/Detail").GetComponent<Text>()->text;
    return a;
}

void CloseAlert(testkit::TestEngine& t) { t.object("Ui/PanelAlert").GetComponent<PanelAlert>()->Hide(); }

std::string WaitingText(testkit::TestEngine& t) {
    return t.object("Ui/PanelWaiting/Message").GetComponent<Text>()->text;
}

}  // namespace dl::maintest
