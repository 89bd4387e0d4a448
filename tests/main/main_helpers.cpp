/*
 * Builds engine descriptions for the main scene and drives or reads the scene once it runs. A
 * scene variant is made by parsing the shipped JSON afresh, letting an edit change it in memory,
 * and storing the result in the description's assets under the name it will start. Helpers that
 * take a TestEngine look their objects up at each call and keep no state between calls.
 */
#include "tests/main/main_helpers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "skin/CubeDude.h"

namespace dl::maintest {

namespace {

// Returns a reference into the array itself, so callers edit the scene in place; the search does
// not descend into children.
nlohmann::json& ObjectNamed(nlohmann::json& objects, const std::string& name) {
    for (auto& o : objects) {
        if (o.value("name", "") == name) return o;
    }
    throw std::logic_error("Main.json has no object " + name);
}

// A missing "components" key turns into null on access and iterates as empty, so that case ends in
// the throw too.
nlohmann::json& ComponentOf(nlohmann::json& object, const std::string& cls) {
    for (auto& c : object["components"]) {
        if (c["class"] == cls) return c;
    }
    throw std::logic_error("no " + cls + " on " + object.value("name", ""));
}

}  // namespace

nlohmann::json& ControllerOf(nlohmann::json& scene) {
    return ComponentOf(ObjectNamed(scene["objects"], "Manager"), "SceneMainManager");
}

std::string FavoriteSlot(int i) { return "Canvas/PanelFavorite/Box/Slot" + std::to_string(i); }

testkit::TestEngineDesc MainDesc() {
    return {.ui = testkit::Ui::Toolkit, .devices = true, .scene = "Main", .seed = 7};
}

testkit::TestEngineDesc Settings(std::string settings) {
    testkit::TestEngineDesc desc = MainDesc();
    desc.settings = std::move(settings);
    return desc;
}

testkit::TestEngineDesc MainVariant(const std::string& name, const std::function<void(nlohmann::json&)>& edit) {
    std::ifstream file(std::filesystem::path(DL_TEST_ASSETS) / "scenes" / "Main.json");
    nlohmann::json scene = nlohmann::json::parse(file);
    edit(scene);
    testkit::TestEngineDesc desc = MainDesc();
    desc.assets["scenes/" + name + ".json"] = scene.dump();
    desc.scene = name;
    return desc;
}

testkit::TestEngineDesc Figures(int figures) {
    return MainVariant("MainFigures", [figures](nlohmann::json& scene) {
        nlohmann::json& objects = scene["objects"];
        // Explicit arrays keep zero figures as [] rather than null. Both lists grow together, so
        // entry i of each means the same figure: Figures(2) gives Figure0 and Figure1, with paths
        // Grid/Figure0 and Grid/Figure1.
        nlohmann::json grid = nlohmann::json::array();
        nlohmann::json paths = nlohmann::json::array();
        for (int i = 0; i < figures; ++i) {
            const std::string name = "Figure" + std::to_string(i);
            grid.push_back({{"prefab", "CatalogueFigure"}, {"name", name}});
            paths.push_back("Grid/" + name);
        }
        ObjectNamed(objects, "Grid")["children"] = grid;
        ControllerOf(scene)["characters"] = paths;
    });
}

SceneMainManager& Manager(testkit::TestEngine& t) { return *t.object("Manager").GetComponent<SceneMainManager>(); }

void TapSlot(testkit::TestEngine& t, int slot) {
    t.Tap(Manager(t).characters[slot]->gameObject(), t.window() / 2.0f);
}

// The texts are read even while the panel is closed, so title and detail alone do not tell that an
// alert is up.
Alert ShownAlert(testkit::TestEngine& t) {
    Alert a;
    a.shown = t.object(kPanelAlert).activeSelf();
    a.success = t.object("Canvas/PanelAlert/Box/SuccessIcon").activeSelf();
    a.title = t.object("Canvas/PanelAlert/Box/Line1").GetComponent<Text>()->text;
    a.detail = t.object("Canvas/PanelAlert/Box/Line2").GetComponent<Text>()->text;
    return a;
}

void CloseAlert(testkit::TestEngine& t) {
    t.Press("Hide");
    EXPECT_FALSE(t.object(kPanelAlert).activeSelf()) << "the alert's close button left it open";
}

std::string WaitingText(testkit::TestEngine& t) {
    return t.object("Canvas/PanelWaiting/Box/Line").GetComponent<Text>()->text;
}

}  // namespace dl::maintest
