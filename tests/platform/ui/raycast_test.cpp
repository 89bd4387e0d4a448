// Which elements take pointer events: active ones with a raycast-target
// image, a button or an input field; the topmost is the last drawn. And the
// rule the 3D side relies on: a tap on a figure behind visible UI is
// ignored, because the UI event system says the pointer is over UI.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"
#include "tests/support/TestEngine.h"

namespace dl::uitest {
namespace {

// Window 540x960 on a 1080x1920 canvas: scale 0.5, centre (270, 480).
constexpr const char* TARGETS_SCENE = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"class": "UiRect", "sizeDelta": [600, 600]}, {"class": "Image"}],
     "children": [
      {"name": "Label", "components": [{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "sizeDelta": [0, 0]}, {"class": "Text", "text": "Hello"}]},
      {"name": "Hidden", "active": false,
       "components": [{"class": "UiRect", "sizeDelta": [200, 200]}, {"class": "Image"}]}]},
    {"name": "Badge", "components": [{"class": "UiRect", "sizeDelta": [200, 200]}, {"class": "Image"}]},
    {"name": "PlainButton", "components": [{"class": "UiRect", "anchoredPosition": [0, 700],
                                            "sizeDelta": [200, 100]}, {"class": "Button"}]},
    {"name": "Field", "components": [{"class": "UiRect", "anchoredPosition": [0, -700],
                                      "sizeDelta": [400, 100]}, {"class": "InputField"}]},
    {"name": "Fade", "components": [{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                     "sizeDelta": [0, 0]}, {"class": "Image", "raycastTarget": false,
                                                             "color": [0, 0, 0, 0.5]}]},
    {"name": "Off", "active": false,
     "components": [{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"class": "Image"}]}
  ]}
]})";

class UiRaycast : public ::testing::Test {
protected:
    void SetUp() override {
        auto st = t.LoadSceneJson("Test", TARGETS_SCENE);
        ASSERT_TRUE(st) << st.error().message;
        // Lays the scene out directly, without running a frame, since the raycasts read the
        // rectangles and targets that the last layout collected.
        t.toolkit().Layout(t.scene(), t.window());
    }
    // Turns a miss into the word "nothing", so hits and misses compare as plain strings and a
    // failure shows the path that was found.
    std::string TopmostPath(glm::vec2 p) {
        SceneObject* o = t.toolkit().TopmostAt(t.scene(), p);
        return o ? o->Path() : "nothing";
    }

    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
};

// At scale 0.5 the panel covers x 120 to 420 and y 330 to 630, the badge x 220 to 320 and y 430 to
// 530. The last point has x exactly 420, so the far edge of a rectangle counts as outside. Button
// and Field have no image and must be hit through their own component.
TEST_F(UiRaycast, CountsActiveTargetsOnlyAndTheFadePassesThrough) {
    const struct {
        const char* where;
        glm::vec2 point;
        int hits;
        const char* topmost;
    } cases[] = {
        {"centre: panel and badge; not the text, the hidden child, the fade or the inactive cover",
         {270, 480}, 2, "Canvas/Badge"},
        {"panel outside the badge", {150, 350}, 1, "Canvas/Panel"},
        {"a button without an image", {270, 130}, 1, "Canvas/PlainButton"},
        {"an input field without an image", {270, 830}, 1, "Canvas/Field"},
        {"only the fade covers the corner", {10, 10}, 0, "nothing"},
        {"just outside the panel's right edge", {420, 480}, 0, "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(t.toolkit().RaycastAll(c.point), c.hits);
        EXPECT_EQ(TopmostPath(c.point), c.topmost);
    }
}

// HandlePointer stores the answer that IsPointerOverUiElement gives later. The second event, over
// the fade only, must replace the first answer.
TEST_F(UiRaycast, PointerOverUiFollowsThePointerOfTheLastPointerEvent) {
    InputState over;
    over.pointer = {270, 480};
    t.toolkit().HandlePointer(t.scene(), over, false);
    EXPECT_TRUE(t.toolkit().IsPointerOverUiElement());
    InputState clear;
    clear.pointer = {10, 10};
    t.toolkit().HandlePointer(t.scene(), clear, false);
    EXPECT_FALSE(t.toolkit().IsPointerOverUiElement());
}

// Hidden lies under the badge at the centre, so activating it raises the count from 2 to 3: panel,
// hidden child and badge. Hiding the panel then takes away two of them at once, because the child
// goes with its parent though its own active flag stays set.
TEST_F(UiRaycast, DeactivatingAnAncestorRemovesItsWholeSubtreeAtTheNextLayout) {
    t.scene().Find("Canvas/Panel/Hidden")->SetActive(true);
    t.toolkit().Layout(t.scene(), t.window());
    EXPECT_EQ(t.toolkit().RaycastAll({270, 480}), 3);

    t.scene().Find("Canvas/Panel")->SetActive(false);
    // No layout has run since the panel was hidden, so the old set of three still answers.
    EXPECT_EQ(t.toolkit().RaycastAll({270, 480}), 3) << "answers come from the last layout";
    t.toolkit().Layout(t.scene(), t.window());
    EXPECT_EQ(t.toolkit().RaycastAll({270, 480}), 1);
    EXPECT_EQ(TopmostPath({270, 480}), "Canvas/Badge");

    t.scene().Find("Canvas")->SetActive(false);
    t.toolkit().Layout(t.scene(), t.window());
    // The badge is itself still active, but its inactive canvas takes it out too.
    EXPECT_EQ(t.toolkit().RaycastAll({270, 480}), 0);
}

// The card covers x 170 to 370 and y 380 to 580, and its corner child the 50 pixels square at the
// bottom left, x 170 to 220 and y 530 to 580. The sheet behind spans x 20 to 520 and y 230 to 730.
TEST(UiRaycastOrder, ChildrenAreOverParentsAndHigherCanvasesOverLowerOnes) {
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    // "Front" comes first in the tree but sorts above "Back".
    ASSERT_TRUE(t.LoadSceneJson("Test", R"({"objects": [
      {"name": "Front", "components": [{"class": "Canvas", "sortOrder": 2}], "children": [
        {"name": "Card", "components": [{"class": "UiRect", "sizeDelta": [400, 400]}, {"class": "Image"}],
         "children": [{"name": "Corner", "components": [{"class": "UiRect", "anchorMin": [0, 0],
           "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]}, {"class": "Image"}]}]}]},
      {"name": "Back", "components": [{"class": "Canvas", "sortOrder": 1}], "children": [
        {"name": "Sheet", "components": [{"class": "UiRect", "sizeDelta": [1000, 1000]}, {"class": "Image"}]}]}
    ]})"));
    t.toolkit().Layout(t.scene(), t.window());
    auto top = [&](glm::vec2 p) {
        SceneObject* o = t.toolkit().TopmostAt(t.scene(), p);
        return o ? o->Path() : std::string("nothing");
    };
    EXPECT_EQ(top({270, 480}), "Front/Card");
    EXPECT_EQ(top({180, 560}), "Front/Card/Corner");  // the card's bottom-left corner
    // Left of the card but inside the sheet, so the lower canvas still gets what the upper one
    // leaves uncovered.
    EXPECT_EQ(top({50, 480}), "Back/Sheet");
    // Corner, card and sheet: a raycast counts the targets on every canvas under the point, not
    // just those of the topmost one.
    EXPECT_EQ(t.toolkit().RaycastAll({180, 560}), 3);
}

// The skin figures ask the UI event system before answering a tap.
struct FigureKind {
    const char* name;
    const char* prefab;
};

// GoogleTest finds this by argument-dependent lookup and prints the parameter's name in failures
// instead of its raw bytes.
void PrintTo(const FigureKind& k, std::ostream* os) { *os << k.name; }

// Runs each test once per prefab. The clicked handler is registered with id 7 and records the id
// it is called with, so taps stays empty for an ignored tap and is exactly {7} for one that gets
// through once.
class FigureBehindUi : public ::testing::TestWithParam<FigureKind> {
protected:
    void SetUp() override {
        // A panel over the top half and a fade over everything.
        auto st = t.LoadSceneJson("Test", R"({"objects": [
          {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"class": "UiRect", "anchorMin": [0, 0.5], "anchorMax": [1, 1],
                                              "sizeDelta": [0, 0]}, {"class": "Image"}]},
            {"name": "Fade", "components": [{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]},
                                            {"class": "Image", "raycastTarget": false, "color": [0, 0, 0, 0.4]}]}]}
        ]})");
        ASSERT_TRUE(st) << st.error().message;
        auto placed = t.Instantiate(GetParam().prefab);
        ASSERT_TRUE(placed) << placed.error().message;
        figure = placed.value();
        auto handler = [this](int id) { taps.push_back(id); };
        // A prefab answers taps through one of two component classes with the same registration
        // call. If it has neither, the setup fails here, as otherwise the ignored-tap test would
        // pass with no handler attached.
        if (auto* dude = figure->GetComponent<CubeDude>()) {
            dude->RegisterClickedEvent(handler, 7);
        } else if (auto* character = figure->GetComponent<Character>()) {
            character->RegisterClickedEvent(handler, 7);
        } else {
            FAIL() << "no figure component on " << figure->Path();
        }
        // With the picker answering the figure for any point, the UI check alone decides whether a
        // tap arrives.
        t.picker().target = figure;  // the figure is under every point
    }

    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    SceneObject* figure = nullptr;
    std::vector<int> taps;
};

TEST_P(FigureBehindUi, TapUnderAVisibleElementIsIgnored) {
    // The panel fills the upper half of the window, y 0 to 480, so this point is on it.
    t.Click({270, 200});
    EXPECT_TRUE(taps.empty());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(t.logLines().empty()) << t.logLines().front();
}

TEST_P(FigureBehindUi, TapUnderOnlyTheFadeReachesTheFigure) {
    // Below the panel's lower edge at 480, where just the fade lies over the figure; it is visible
    // but no raycast target.
    t.Click({270, 700});
    EXPECT_EQ(taps, (std::vector<int>{7}));
}

// The same point as in the ignored tap, so the panel's state is the one difference. Raycasts
// answer from the last layout, so this also needs the click to bring a new layout before the tap
// is judged.
TEST_P(FigureBehindUi, TapReachesTheFigureOnceThePanelIsHidden) {
    t.scene().Find("Canvas/Panel")->SetActive(false);
    t.Click({270, 200});
    EXPECT_EQ(taps, (std::vector<int>{7}));
}

// The last argument names each instance after its kind; GoogleTest requires these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Figures, FigureBehindUi,
                         ::testing::Values(FigureKind{"Showcase", "ShowcaseFigure"},
                                           FigureKind{"Catalogue", "CatalogueFigure"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dl::uitest
