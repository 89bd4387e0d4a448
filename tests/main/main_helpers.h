#pragma once
// The main suites' scene and lookups, on a TestEngine.
//
// MainDesc(): a small main scene of the tests' own ("MainTest"): five
// catalogue figures, a showcase figure with a number label, the panels,
// labels, fader, camera rig and a sword node with three children, wired to
// a SceneMainManager. Its sword burst is the prefab "TestBurst" (objects
// named "Burst" that would live a minute on their own). The devices are
// the fakes, the draws seeded with 7.
//
//   testkit::TestEngine t(MainDesc());  // loaded and started (one frame run)
//   Press(t, "ButtonNextPressed");
//   EXPECT_EQ(Manager(t).pageIndex, 1);

#include <string>
#include <string_view>

#include "main/SceneMainManager.h"
#include "tests/support/TestEngine.h"

namespace dl::maintest {

using testkit::kBannerUnit;
using testkit::kExitUnit;
using testkit::kSaveUnit;
using testkit::kWelcomeUnit;

// Slots of the test scene's favourites panel, "Ui/PanelFavorite/Slot<i>".
constexpr int kFavoriteSlots = 16;

testkit::TestEngineDesc MainDesc();
// The same with `figures` catalogue figures ("Grid/Figure<i>"), with
// `swords` children of "Swords" (the first one active), or with `settings`
// as the settings file before the first start.
testkit::TestEngineDesc Figures(int figures);
testkit::TestEngineDesc Swords(int swords);
testkit::TestEngineDesc Settings(std::string settings);

SceneMainManager& Manager(testkit::TestEngine& t);

// Calls handler `name` of the controller, as a button does.
void Press(testkit::TestEngine& t, std::string_view name);
void Press(testkit::TestEngine& t, std::string_view name, int argument);

// What the alert panel shows.
struct Alert {
    bool shown = false;
    bool success = false;  // the success icon is the one active
    std::string title, detail;
};
Alert ShownAlert(testkit::TestEngine& t);
void CloseAlert(testkit::TestEngine& t);  // the alert's close button
std::string WaitingText(testkit::TestEngine& t);

}  // namespace dl::maintest
