#pragma once
// The main suites' scene and lookups, on a TestEngine.
//
// MainDesc(): the program's own main scene (scenes/Main.json of the built
// assets) as the program starts it, pressed through its own buttons by the
// UI toolkit in a 540x960 window, on the device fakes, the draws seeded
// with 7.
//
//   testkit::TestEngine t(MainDesc());  // loaded and started (one frame run)
//   t.Press("ButtonNextPressed");       // the Next button, pressed and released
//   EXPECT_EQ(Manager(t).pageIndex, 1);

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "main/SceneMainManager.h"
#include "tests/support/TestEngine.h"

namespace dl::maintest {

using testkit::kBannerUnit;
using testkit::kExitUnit;
using testkit::kSaveUnit;
using testkit::kWelcomeUnit;

// Objects of the main scene.
inline constexpr const char* kPanelIndex = "Canvas/PanelIndex";
inline constexpr const char* kPanelShow = "Canvas/PanelShow";
inline constexpr const char* kPanelSave = "Canvas/PanelSave";
inline constexpr const char* kPanelAbout = "Canvas/PanelAbout";
inline constexpr const char* kPanelMore = "Canvas/PanelMore";
inline constexpr const char* kPanelRate = "Canvas/PanelRate";
inline constexpr const char* kPanelExit = "Canvas/PanelExit";
inline constexpr const char* kPanelReportSkin = "Canvas/PanelReportSkin";
inline constexpr const char* kPanelFavorite = "Canvas/PanelFavorite";
inline constexpr const char* kPanelAlert = "Canvas/PanelAlert";
inline constexpr const char* kPanelWaiting = "Canvas/PanelWaiting";
inline constexpr const char* kSoundLabel = "Canvas/PanelIndex/ButtonSound/Label";
inline constexpr const char* kReasons = "Canvas/PanelReportSkin/Box/Reasons";
inline constexpr const char* kSwordNode = "Showcase/Figure/Body/RightArm/SwordNode";
// The favourites panel's slots, "Canvas/PanelFavorite/Box/Slot<i>".
inline constexpr int kFavoriteSlots = 16;
std::string FavoriteSlot(int i);

testkit::TestEngineDesc MainDesc();
// The same with `settings` as the settings file before the first start.
testkit::TestEngineDesc Settings(std::string settings);
// A scene the shipped one does not hold: Main.json changed by `edit`,
// started as scene `name`.
testkit::TestEngineDesc MainVariant(const std::string& name, const std::function<void(nlohmann::json&)>& edit);
// The SceneMainManager of the scene's "Manager", in a scene's JSON.
nlohmann::json& ControllerOf(nlohmann::json& scene);
// The main scene with `figures` catalogue figures a page in place of its
// nine ("Grid/Figure<i>"): the page bounds, the shuffle's range and the
// last page's empty slots follow from the page size.
testkit::TestEngineDesc Figures(int figures);

SceneMainManager& Manager(testkit::TestEngine& t);

// A tap on the figure of page slot `slot`, in the middle of the window
// (where the page view has no button): the picker answers with the figure.
void TapSlot(testkit::TestEngine& t, int slot);

// What the alert panel shows.
struct Alert {
    bool shown = false;
    bool success = false;  // the success icon is the one active
    std::string title, detail;
};
Alert ShownAlert(testkit::TestEngine& t);
// Presses the alert's close button; a test failure when the alert stays.
void CloseAlert(testkit::TestEngine& t);
std::string WaitingText(testkit::TestEngine& t);

}  // namespace dl::maintest
