// Buttons call handlers of scene components by name: onPress when the
// pointer goes down on them, onRelease when it comes up after that, onClick
// when it comes up over the same button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/platform/ui/handler_journal.h"

namespace dl::uitest {
namespace {

using Journal = std::vector<std::string>;

// Window 540x960 on a 1080x1920 canvas (scale 0.5). "Spin" is a hold
// button with an icon; "Other" a plain one; "Target" carries a Listener
// and an Echo, both with a Ping handler.
constexpr const char* BUTTONS_SCENE = R"({"objects": [
  {"name": "Target", "components": [{"class": "Listener"}, {"class": "Echo"}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Spin", "components": [
       {"class": "UiRect", "anchoredPosition": [0, 400], "sizeDelta": [400, 200]},
       {"class": "Image"},
       {"class": "Button", "onPress": [{"object": "Target", "handler": "Hold"}],
                           "onRelease": [{"object": "Target", "handler": "Unhold"}],
                           "onClick": [{"object": "Target", "handler": "Ping"}]}],
     "children": [
       {"name": "Icon", "components": [{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 1],
          "pivot": [0, 0.5], "sizeDelta": [100, 0]}, {"class": "Image"}]},
       {"name": "Caption", "components": [{"class": "Text", "text": "Spin"}]}]},
    {"name": "Other", "components": [
       {"class": "UiRect", "anchoredPosition": [0, -400], "sizeDelta": [400, 200]},
       {"class": "Image"},
       {"class": "Button", "onClick": [{"object": "Target", "handler": "Ping"},
                                       {"object": "Target", "handler": "Hold"}]}]}
  ]}
]})";

// Window y runs down while anchoredPosition y runs up: 400 canvas units above the centre is 480 -
// 400 * 0.5 = 280.
constexpr glm::vec2 SPIN{270, 280};   // centre of Spin
// Spin spans x 170 to 370. The icon hangs on its left edge and is 100 * 0.5 = 50 pixels wide, so
// it spans 170 to 220.
constexpr glm::vec2 ICON{185, 280};   // on Spin's icon
constexpr glm::vec2 OTHER{270, 680};  // centre of Other
// Left of both buttons, which begin at x = 170.
constexpr glm::vec2 BLANK{30, 900};

class UiButtons : public ::testing::Test {
protected:
    void SetUp() override {
        auto st = t.LoadSceneJson("Test", BUTTONS_SCENE);
        ASSERT_TRUE(st) << st.error().message;
        // One frame runs before any pointer input, so every test starts from a scene that has been
        // through a full update.
        t.RunFrame();
    }
    // Dereferences both lookups unchecked, so the path must name an existing object that has a
    // Button.
    Button& button(const char* path) { return *t.scene().Find(path)->GetComponent<Button>(); }

    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    // Declared after the engine it is built on: members are constructed in this order and
    // destroyed in reverse, so the journal never outlives the engine.
    HandlerJournal journal{t};
};

TEST_F(UiButtons, HoldButtonPressesOnDownAndReleasesOnUp) {
    t.PointerDown(SPIN);
    // Take also empties the journal, so each later check sees just the calls made since the
    // previous one.
    EXPECT_EQ(journal.Take(), (Journal{"Target.Hold"}));
    EXPECT_TRUE(button("Canvas/Spin").pressed());
    for (int i = 0; i < 5; ++i) t.Drag(SPIN);
    EXPECT_EQ(journal.Take(), Journal{}) << "holding calls nothing more";
    t.Release(SPIN);
    // The click's Ping reaches both components of the target, in order.
    EXPECT_EQ(journal.Take(), (Journal{"Target.Unhold", "Target.Ping", "Target.Echo"}));
    EXPECT_FALSE(button("Canvas/Spin").pressed());
    EXPECT_TRUE(t.logLines().empty());
}

TEST_F(UiButtons, ReleaseElsewhereEndsTheHoldWithoutAClick) {
    const struct {
        const char* where;
        glm::vec2 release;
    } cases[] = {{"on blank screen", BLANK}, {"on another button", OTHER}};
    // Both cases share one engine. The second works only if the first release really ended the
    // hold, and landing on Other must not run Other's onClick, since the press did not start
    // there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        t.PointerDown(SPIN);
        t.Drag(c.release);
        t.Release(c.release);
        EXPECT_EQ(journal.Take(), (Journal{"Target.Hold", "Target.Unhold"}));
    }
}

TEST_F(UiButtons, PressAndReleaseInOneFrameIsAWholeClick) {
    t.PressAndRelease(SPIN);
    // The order is fixed even when down and up arrive together: onPress, then onRelease, then
    // onClick.
    EXPECT_EQ(journal.Take(), (Journal{"Target.Hold", "Target.Unhold", "Target.Ping", "Target.Echo"}));
}

TEST_F(UiButtons, PressOnAChildElementReachesTheButton) {
    // The icon has an Image of its own but no Button, so the press has to pass from it up to its
    // parent Spin.
    t.Click(ICON);
    EXPECT_EQ(journal.Take(), (Journal{"Target.Hold", "Target.Unhold", "Target.Ping", "Target.Echo"}));
}

TEST_F(UiButtons, CallsRunInListOrder) {
    t.Click(OTHER);
    // The first call finishes on every component that has the handler, Listener and then Echo,
    // before the second call starts.
    EXPECT_EQ(journal.Take(), (Journal{"Target.Ping", "Target.Echo", "Target.Hold"}));
}

TEST_F(UiButtons, NonInteractableButtonIgnoresPressesButStillBlocksWhatIsBehind) {
    button("Canvas/Spin").interactable = false;
    t.Click(SPIN);
    EXPECT_EQ(journal.Take(), Journal{});
    // The disabled button still counts as UI under the pointer, so game code that asks this does
    // not treat the press as one on the world.
    EXPECT_TRUE(t.toolkit().IsPointerOverUiElement());
}

TEST_F(UiButtons, HiddenWhileHeldStillGetsItsReleaseButNoClick) {
    t.PointerDown(SPIN);
    // Once hidden, Spin can no longer be found under the pointer, so the release must go to the
    // button remembered from the press. That keeps every Hold paired with an Unhold.
    t.scene().Find("Canvas/Spin")->SetActive(false);
    t.Release(SPIN);
    EXPECT_EQ(journal.Take(), (Journal{"Target.Hold", "Target.Unhold"}));
}

TEST_F(UiButtons, MadeNonInteractableWhileHeldReleasesWithoutAClick) {
    t.PointerDown(SPIN);
    // Turning interactable off blocks the click but not the release, for the same pairing of Hold
    // and Unhold.
    button("Canvas/Spin").interactable = false;
    t.Release(SPIN);
    EXPECT_EQ(journal.Take(), (Journal{"Target.Hold", "Target.Unhold"}));
}

TEST_F(UiButtons, CoveredButtonGetsNothing) {
    SceneObject& cover = t.scene().Find("Canvas")->CreateChild("Cover");
    // In canvas units this is the whole 1080x1920 canvas. As the last child, the cover lies in
    // front of both buttons, and its Image is what catches the pointer although it has no Button.
    cover.AddComponent<UiRect>().sizeDelta = {1080, 1920};
    cover.AddComponent<Image>();
    t.Click(OTHER);
    t.Click(SPIN);
    EXPECT_EQ(journal.Take(), Journal{});
}

TEST_F(UiButtons, CallWithoutSuchHandlerAtRunTimeIsLogged) {
    // Setting the list from code skips the check made at scene load, where a missing handler is an
    // error, so this one comes to light at the click.
    button("Canvas/Other").onClick = {{t.scene().Find("Target"), "Missing"}};
    t.Click(OTHER);
    EXPECT_EQ(t.logLines(), (std::vector<std::string>{"button 'Canvas/Other': no handler 'Missing' on 'Target'"}));
}

TEST_F(UiButtons, FindButtonsBoundToListsActiveButtonsWithTheirRects) {
    // Results follow scene order, Spin before Other, and the indexed checks below rely on that.
    auto pings = t.toolkit().FindButtonsBoundTo(t.scene(), "Ping");
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[0].button, &button("Canvas/Spin"));
    EXPECT_EQ(pings[0].rect.center(), SPIN);
    EXPECT_EQ(pings[1].rect.center(), OTHER);
    // Unhold is bound in Spin's onRelease alone, so the search has to look beyond the onClick
    // lists.
    EXPECT_EQ(t.toolkit().FindButtonsBoundTo(t.scene(), "Unhold").size(), 1u);
    EXPECT_TRUE(t.toolkit().FindButtonsBoundTo(t.scene(), "Nobody").empty());

    t.scene().Find("Canvas/Spin")->SetActive(false);
    pings = t.toolkit().FindButtonsBoundTo(t.scene(), "Ping");
    ASSERT_EQ(pings.size(), 1u);
    // The returned rectangle is in window pixels, so its centre can be clicked as it is. The
    // journal then proves that the button left is Other, the one whose list ends with Hold.
    t.Click(pings[0].rect.center());
    EXPECT_EQ(journal.Take(), (Journal{"Target.Ping", "Target.Echo", "Target.Hold"}));
}

TEST(ButtonBindings, EachCallPassesItsOwnArgument) {
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    HandlerJournal journal{t};
    ASSERT_TRUE(t.LoadSceneJson("Test", R"({"objects": [
      {"name": "Target", "components": [{"class": "Listener"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "A", "components": [{"class": "UiRect", "anchoredPosition": [0, 400], "sizeDelta": [400, 200]},
          {"class": "Image"},
          {"class": "Button", "onClick": [{"object": "Target", "handler": "Pick", "argument": 0}]}]},
        {"name": "B", "components": [{"class": "UiRect", "anchoredPosition": [0, -400], "sizeDelta": [400, 200]},
          {"class": "Image"},
          {"class": "Button", "onClick": [{"object": "Target", "handler": "Pick", "argument": 7}]}]}
      ]}]})"));
    t.RunFrame();
    // With an argument given, a button matches only if its call passes that same value; without
    // one, as in the count of 2 below, the handler name is enough.
    const auto seven = t.toolkit().FindButtonsBoundTo(t.scene(), "Pick", 7);
    ASSERT_EQ(seven.size(), 1u);
    EXPECT_EQ(seven[0].button->gameObject().name(), "B");
    EXPECT_EQ(t.toolkit().FindButtonsBoundTo(t.scene(), "Pick").size(), 2u);
    t.Click(seven[0].rect.center());
    // Zero is a real argument and must not be taken for "none given": the filter has to pick A
    // here, or the journal would not end with Pick0.
    t.Click(t.toolkit().FindButtonsBoundTo(t.scene(), "Pick", 0)[0].rect.center());
    EXPECT_EQ(journal.Take(), (Journal{"Target.Pick7", "Target.Pick0"}));
}

// The same mistakes that could only be logged at a click are caught here at load. The cases cover
// missing targets and handlers, an argument that is absent, unwanted, of the wrong type or beyond
// the range of int, unknown keys, and a call that is not an object at all.
TEST(ButtonBindings, BadCallsFailTheSceneLoadWithTheirReason) {
    const struct {
        const char* call;
        const char* reason;
    } cases[] = {
        {R"({"object": "Target", "handler": "Nope"})", "no component of object 'Target' has a handler 'Nope'"},
        {R"({"object": "Ghost", "handler": "Ping"})", "no object 'Ghost'"},
        {R"({"object": "Target"})", R"(expected { "object": path, "handler": name[, "argument": int] })"},
        {R"({"object": "Target", "handler": "Pick"})", R"(handler 'Pick' needs an "argument")"},
        {R"({"object": "Target", "handler": "Ping", "argument": 2})", "handler 'Ping' takes no argument"},
        {R"({"object": "Target", "handler": "Pick", "argument": "2"})", R"(expected { "object": path)"},
        {R"({"object": "Target", "handler": "Pick", "argument": 9999999999})", "argument out of range"},
        {R"({"object": "Target", "handler": "Ping", "extra": 1})", R"(expected { "object": path)"},
        {R"({"object": null, "handler": "Ping"})", "'object' must name an object"},
        {R"("Target.Ping")", R"(expected { "object": path)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // A new engine for each case, so that nothing left by one failed load can affect the next.
        testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
        HandlerJournal journal{t};
        // The call is spliced in as raw JSON, which lets a case be something other than an object,
        // such as the plain string in the last one.
        const std::string scene = std::string(R"({"objects": [
          {"name": "Target", "components": [{"class": "Listener"}]},
          {"name": "B", "components": [{"class": "Button", "onClick": [)") + c.call + "]}]}]}";
        auto st = t.LoadSceneJson("Test", scene);
        ASSERT_FALSE(st);
        // The message must lead to the culprit: the field name, then the index of the call in its
        // list.
        EXPECT_NE(st.error().message.find("field 'onClick': [0]: "), std::string::npos) << st.error().message;
        // A substring search, so a case may quote just the start of a longer reason.
        EXPECT_NE(st.error().message.find(c.reason), std::string::npos) << st.error().message;
    }
}

}  // namespace
}  // namespace dl::uitest
