// PanelAlert and PanelWaiting: icons and lines, the pending callback's
// life, the close button bound to PanelAlert.Hide, the waiting message.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/engine_fixture.h"
#include "ui/PanelAlert.h"
#include "ui/PanelWaiting.h"

namespace dl::test {
namespace {

// Both panels start hidden; the lines hold stale texts so that blanking
// them shows. Window 540x960 on the default canvas: the close button's
// centre is at (270, 580).
constexpr const char* PANELS_SCENE = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Alert", "active": false, "components": [
      {"class": "UiRect", "sizeDelta": [800, 600]}, {"class": "Image"},
      {"class": "PanelAlert", "successIcon": "Canvas/Alert/Success", "failIcon": "Canvas/Alert/Fail",
       "line1": "Canvas/Alert/Title", "line2": "Canvas/Alert/Detail"}], "children": [
      {"name": "Success", "components": [{"class": "UiRect", "sizeDelta": [100, 100]}, {"class": "Image"}]},
      {"name": "Fail", "components": [{"class": "UiRect", "sizeDelta": [100, 100]}, {"class": "Image"}]},
      {"name": "Title", "components": [{"class": "UiRect"}, {"class": "Text", "text": "old title"}]},
      {"name": "Detail", "components": [{"class": "UiRect"}, {"class": "Text", "text": "old detail"}]},
      {"name": "Close", "components": [
        {"class": "UiRect", "anchoredPosition": [0, -200], "sizeDelta": [200, 100]}, {"class": "Image"},
        {"class": "Button", "onClick": [{"object": "Canvas/Alert", "handler": "Hide"}]}]}]},
    {"name": "Waiting", "active": false, "components": [
      {"class": "UiRect", "sizeDelta": [800, 300]}, {"class": "PanelWaiting", "text": "Canvas/Waiting/Message"}],
     "children": [{"name": "Message", "components": [{"class": "UiRect"}, {"class": "Text", "text": "old"}]}]}
  ]}
]})";

// Each test gets a fresh fixture, so it starts from the stale texts and hidden panels of the JSON.
// The cached pointers belong to the scene loaded in the constructor; a test that loads another
// scene has to look its objects up again.
class PanelsTest : public EngineTest {
protected:
    // Both panels are inactive at this point, so the lookup has to reach inactive objects. The
    // results are dereferenced unchecked: renaming Alert or Waiting in the JSON breaks every test
    // here, before its body runs.
    PanelsTest() {
        Scene& s = Load(PANELS_SCENE);
        alertObject_ = s.Find("Canvas/Alert");
        alert_ = alertObject_->GetComponent<PanelAlert>();
        waitingObject_ = s.Find("Canvas/Waiting");
        waiting_ = waitingObject_->GetComponent<PanelWaiting>();
    }
    SceneObject& Find(const char* path) { return *t.engine().scene()->Find(path); }
    // Returns a reference to the component's live text, so each call compares what the panel holds
    // at that moment.
    const std::string& TextOf(const char* path) { return Find(path).GetComponent<Text>()->text; }
    // Reads the object's own flag, not its parent's. An icon can therefore still count as active
    // while the panel around it is hidden.
    bool Active(const char* path) { return Find(path).activeSelf(); }
    // A callback that counts its runs and notes whether the alert was
    // already hidden when it ran.
    AlertCallback Counting(int& runs) {
        // The counter is captured by reference, so it must outlive the callback for as long as the
        // alert may still run it.
        return [this, &runs] {
            ++runs;
            // One run with the alert still visible turns the flag false for the rest of the test.
            // With no run at all it stays true, so a test must check the run count as well.
            hiddenAtEveryRun_ = hiddenAtEveryRun_ && !alertObject_->activeSelf();
        };
    }

    SceneObject* alertObject_ = nullptr;
    PanelAlert* alert_ = nullptr;
    SceneObject* waitingObject_ = nullptr;
    PanelWaiting* waiting_ = nullptr;
    bool hiddenAtEveryRun_ = true;
};

TEST_F(PanelsTest, ShowSetsExactlyOneIconBothLinesAndShowsThePanel) {
    // Success and failure alternate on one panel, so each Show must also switch off the icon the
    // case before it switched on. The third case follows "Save Failed." with empty strings, which
    // proves that an empty line overwrites the old text.
    const struct {
        bool success;
        const char* title;
        const char* detail;
    } cases[] = {
        {true, "Skin Saved.", "Please Restart Minecraft."},
        {false, "Save Failed.", "Minecraft PE is not installed."},
        {true, "", ""},
        {false, "Only a title", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.success ? "success " : "failure ") + c.title);
        alert_->Show(c.success, c.title, c.detail);
        EXPECT_TRUE(alertObject_->activeSelf());
        EXPECT_EQ(Active("Canvas/Alert/Success"), c.success);
        EXPECT_EQ(Active("Canvas/Alert/Fail"), !c.success);
        EXPECT_EQ(TextOf("Canvas/Alert/Title"), c.title);
        EXPECT_EQ(TextOf("Canvas/Alert/Detail"), c.detail);
    }
}

TEST_F(PanelsTest, HideWithoutACallbackOnlyHides) {
    alert_->Show(true, "Added.", "");
    alert_->Hide();
    EXPECT_FALSE(alertObject_->activeSelf());
    // Hiding switches off only the panel itself; the texts and the chosen icon stay as the last
    // Show left them.
    EXPECT_EQ(TextOf("Canvas/Alert/Title"), "Added.");
    EXPECT_TRUE(Active("Canvas/Alert/Success"));
    EXPECT_FALSE(alert_->closeCallback);
}

TEST_F(PanelsTest, ACallbackRunsOnceAfterThePanelIsHidden) {
    int runs = 0;
    alert_->Show(true, "Added.", "", Counting(runs));
    // Show stores the callback without running it.
    EXPECT_EQ(runs, 0);
    alert_->Hide();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(hiddenAtEveryRun_);
    EXPECT_FALSE(alert_->closeCallback);
    // The first Hide used the callback up. Neither a second Hide on the hidden panel nor a new
    // Show and Hide without a callback may run it again, so the count stays at 1.
    alert_->Hide();
    alert_->Show(false, "Again", "");
    alert_->Hide();
    EXPECT_EQ(runs, 1);
}

TEST_F(PanelsTest, ALaterShowKeepsReplacesOrClearsThePendingCallback) {
    const struct {
        const char* what;
        // Receives the second callback in every case, though only the four-argument case passes it
        // on; the others drop it, so their secondRuns is 0.
        std::function<void(PanelAlert&, AlertCallback)> second;  // gets the second callback
        int firstRuns, secondRuns;
    } cases[] = {
        {"three-argument show keeps it",
         [](PanelAlert& a, AlertCallback) { a.Show(false, "Failed", "x"); }, 1, 0},
        {"four-argument show replaces it",
         [](PanelAlert& a, AlertCallback b) { a.Show(true, "Done", "y", std::move(b)); }, 0, 1},
        {"an empty callback clears it",
         [](PanelAlert& a, AlertCallback) { a.Show(true, "Done", "z", nullptr); }, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int first = 0, second = 0;
        // This Show replaces whatever the case before left behind. The counters live for one pass
        // of the loop while the alert lives on, so the Hide below must use up the callback before
        // they go out of scope.
        alert_->Show(true, "First", "", Counting(first));
        c.second(*alert_, Counting(second));
        EXPECT_TRUE(alertObject_->activeSelf());
        alert_->Hide();
        EXPECT_EQ(first, c.firstRuns);
        EXPECT_EQ(second, c.secondRuns);
        EXPECT_FALSE(alertObject_->activeSelf());
    }
}

TEST_F(PanelsTest, ACallbackThatShowsTheNextAlertLeavesItsCallbackPending) {
    int followUps = 0;
    // The callback calls Show from inside Hide. This works only if Hide has hidden the panel and
    // taken the old callback out before running it; otherwise "Second" would vanish or its
    // callback would be lost. The first Hide thus leaves followUps at 0, the second makes it 1.
    alert_->Show(true, "First", "", [&] { alert_->Show(false, "Second", "", Counting(followUps)); });
    alert_->Hide();
    EXPECT_TRUE(alertObject_->activeSelf());
    EXPECT_EQ(TextOf("Canvas/Alert/Title"), "Second");
    EXPECT_EQ(followUps, 0);
    alert_->Hide();
    EXPECT_EQ(followUps, 1);
}

TEST_F(PanelsTest, TheCloseButtonHidesTheAlertAndRunsItsCallback) {
    int runs = 0;
    alert_->Show(true, "Skin Saved.", "Please Restart Minecraft.", Counting(runs));
    UiSystem ui;
    ui.Layout(*t.engine().scene(), {540, 960});
    // The window's centre is (270, 480). The button's -200 canvas units put it 100 pixels lower,
    // half a pixel for each unit, which gives y = 580.
    const glm::vec2 close{270, 580};
    // A click takes two calls at the same point, the press and then the release.
    ui.HandlePointer(*t.engine().scene(), {close, true, true, false}, false);
    ui.HandlePointer(*t.engine().scene(), {close, false, false, false}, true);
    EXPECT_FALSE(alertObject_->activeSelf());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(hiddenAtEveryRun_);
}

TEST_F(PanelsTest, WaitingShowsItsMessageReplacesItAndHides) {
    waiting_->Show("Reporting skin 41");
    EXPECT_TRUE(waitingObject_->activeSelf());
    EXPECT_EQ(TextOf("Canvas/Waiting/Message"), "Reporting skin 41");
    // A second Show without a Hide between them replaces the message and leaves the panel visible.
    waiting_->Show("Sending");
    EXPECT_TRUE(waitingObject_->activeSelf());
    EXPECT_EQ(TextOf("Canvas/Waiting/Message"), "Sending");
    waiting_->Hide();
    EXPECT_FALSE(waitingObject_->activeSelf());
    // Hiding a hidden panel changes nothing.
    waiting_->Hide();
    EXPECT_FALSE(waitingObject_->activeSelf());
}

TEST_F(PanelsTest, PanelsWithoutTheirElementsStillShowAndHide) {
    // These panels name no icons or text objects, so Show has nothing to switch or fill in. The
    // panel must still appear and hide, and the callback must still run.
    Scene& s = Load(R"({"objects": [
      {"name": "Alert", "active": false, "components": [{"class": "PanelAlert"}]},
      {"name": "Waiting", "active": false, "components": [{"class": "PanelWaiting"}]}]})",
                    "Bare");
    SceneObject* alert = s.Find("Alert");
    int runs = 0;
    alert->GetComponent<PanelAlert>()->Show(false, "t", "d", [&] { ++runs; });
    EXPECT_TRUE(alert->activeSelf());
    alert->GetComponent<PanelAlert>()->Hide();
    EXPECT_FALSE(alert->activeSelf());
    EXPECT_EQ(runs, 1);
    SceneObject* waiting = s.Find("Waiting");
    waiting->GetComponent<PanelWaiting>()->Show("m");
    EXPECT_TRUE(waiting->activeSelf());
}

}  // namespace
}  // namespace dl::test
