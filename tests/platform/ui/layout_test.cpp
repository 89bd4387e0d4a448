// Layout: anchored rectangles inside their parents, and canvases scaled to
// the window (whole reference area visible, the rest of the window added
// along one axis), with the safe area above a strip kept along the bottom.

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestEngine.h"

namespace dl::uitest {
namespace {

// Compares in window pixels with y growing downwards, so min is the top-left corner. The tolerance
// absorbs rounding from scales such as 5/12, and the trace names the rectangle in a failure.
void ExpectRect(const ScreenRect& got, const ScreenRect& want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.min.x, want.min.x, 0.01f);
    EXPECT_NEAR(got.min.y, want.min.y, 0.01f);
    EXPECT_NEAR(got.max.x, want.max.x, 0.01f);
    EXPECT_NEAR(got.max.y, want.max.y, 0.01f);
}

TEST(CanvasScale, FitsTheWholeReferenceInTheWindow) {
    const struct {
        glm::vec2 reference, window;
        float scale;
    } cases[] = {
        {{1080, 1920}, {540, 960}, 0.5f},     // same shape
        {{1080, 1920}, {1280, 720}, 0.375f},  // landscape: height decides
        {{1080, 1920}, {2160, 1920}, 1.0f},   // wide: height decides
        {{1080, 1920}, {540, 1920}, 0.5f},    // tall: width decides
        {{0, 1920}, {540, 960}, 1.0f},        // degenerate reference
        {{1080, 1920}, {0, 0}, 1.0f},         // minimised window
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Canvas::ScaleFor(c.reference, c.window), c.scale)
            << c.reference.x << "x" << c.reference.y << " in " << c.window.x << "x" << c.window.y;
    }
}

// One element of each kind of anchoring, with and without a UiRect, nested.
constexpr const char* LAYOUT_SCENE = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [1080, 1920]}],
   "children": [
    {"name": "TopRight", "components": [{"class": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1],
       "pivot": [1, 1], "anchoredPosition": [-20, -40], "sizeDelta": [200, 100]}]},
    {"name": "BottomBar", "components": [{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0],
       "pivot": [0.5, 0], "sizeDelta": [-40, 120]}],
     "children": [
      {"name": "Fill", "components": [{"class": "Button"}]},
      {"name": "Badge", "components": [{"class": "UiRect", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
         "pivot": [0, 0.5], "anchoredPosition": [10, 0], "sizeDelta": [60, 60]}]}]},
    {"name": "Centre", "components": [{"class": "UiRect", "sizeDelta": [300, 200]}]},
    {"name": "Inset", "components": [{"class": "UiRect", "anchorMin": [0.25, 0.5], "anchorMax": [0.75, 1],
       "pivot": [0, 1], "anchoredPosition": [10, -10], "sizeDelta": [-20, -20]}]}
  ]}
]})";

struct WindowCase {
    glm::vec2 window;
    ScreenRect topRight, bottomBar, badge, centre, inset;
};

// Anchors and pivots count from the bottom left in canvas units, the expected rectangles from the
// top left in pixels. For the top-right element at scale 0.5, the pivot lands at (1080 - 20, 1920
// - 40) = (1060, 1880); the size puts its left edge at 860 and its bottom at 1780. That is x 430
// to 530, and y (1920 - 1880) / 2 = 20 to (1920 - 1780) / 2 = 70.
TEST(UiLayout, AnchoredElementsFollowTheWindowAtTwoSizes) {
    const WindowCase cases[] = {
        // Phone-shaped: scale 0.5, canvas 1080x1920.
        {{540, 960},
         {{430, 20}, {530, 70}},
         {{10, 900}, {530, 960}},
         {{15, 915}, {45, 945}},
         {{195, 430}, {345, 530}},
         {{140, 5}, {400, 475}}},
        // Landscape: scale 0.375, canvas 3413.33x1920.
        {{1280, 720},
         {{1197.5f, 15}, {1272.5f, 52.5f}},
         {{7.5f, 675}, {1272.5f, 720}},
         {{11.25f, 686.25f}, {33.75f, 708.75f}},
         {{583.75f, 322.5f}, {696.25f, 397.5f}},
         {{323.75f, 3.75f}, {956.25f, 356.25f}}},
    };
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    ASSERT_TRUE(t.LoadSceneJson("Test", LAYOUT_SCENE));
    Scene& s = t.scene();
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
        // The same scene is laid out again for each window, so the second case also checks that
        // nothing is left over from the first.
        t.toolkit().Layout(s, c.window);
        auto rect = [&](const char* path) { return s.Find(path)->GetComponent<UiRect>()->screenRect(); };
        ExpectRect(rect("Canvas/TopRight"), c.topRight, "top right");
        ExpectRect(rect("Canvas/BottomBar"), c.bottomBar, "bottom bar");
        ExpectRect(rect("Canvas/BottomBar/Badge"), c.badge, "badge in the bar");
        ExpectRect(rect("Canvas/Centre"), c.centre, "centre");
        // With stretched anchors sizeDelta is added to the anchored span: in the first window the
        // anchors are 540 units apart, so -20 leaves 520 units, or 260 pixels (140 to 400).
        ExpectRect(rect("Canvas/Inset"), c.inset, "inset");
        // The button without a UiRect fills the bar, edge to edge.
        for (glm::vec2 p : {c.bottomBar.min, c.bottomBar.center(), c.bottomBar.max - glm::vec2(0.5f)}) {
            // Fill has no UiRect to read a rectangle from, so its extent is probed by hits at the
            // near corner, the centre and half a pixel inside the far corner.
            SceneObject* top = t.toolkit().TopmostAt(s, p);
            EXPECT_EQ(top ? top->Path() : "nothing", "Canvas/BottomBar/Fill") << p.x << ", " << p.y;
        }
        // Half a pixel outside the corner must hit nothing. The other elements carry only a UiRect
        // and take no pointer events, so they can't mask a bar that reaches too far.
        EXPECT_EQ(t.toolkit().TopmostAt(s, c.bottomBar.min - glm::vec2(0.5f)), nullptr);
    }
}

// Two elements filling their parent, one of them in the safe area, and the
// canvas's scale, under a strip kept along the bottom.
TEST(UiLayout, TheSafeAreaIsAColumnAboveTheBottomStrip) {
    // The strip is taken off the window height before the scale is chosen. For 540x600 with a
    // strip of 100, 500/1200 = 5/12 is below 540/1080, so the column is 1080 * 5/12 = 450 wide and
    // centred from 45 to 495. In the 84 case the width decides, and the column keeps the whole 876
    // pixels left. When the strip exceeds the window no height remains: the scale falls back to 1
    // and the area is empty but still as wide as the window.
    const struct {
        const char* name;
        glm::vec2 window;
        float inset;
        float scale;
        ScreenRect safe;
    } cases[] = {
        {"same shape, no strip", {540, 600}, 0, 0.5f, {{0, 0}, {540, 600}}},
        {"a strip within the spare height", {540, 960}, 84, 0.5f, {{0, 0}, {540, 876}}},
        {"a strip the height must make room for", {540, 600}, 100, 5.0f / 12, {{45, 0}, {495, 500}}},
        {"wide: a centred column", {1280, 720}, 120, 0.5f, {{370, 0}, {910, 600}}},
        {"a strip taller than the window", {540, 600}, 900, 1.0f, {{0, 0}, {540, 0}}},
    };
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    ASSERT_TRUE(t.LoadSceneJson("Test", R"({"objects": [
      {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [1080, 1200]}], "children": [
        {"name": "Dim", "components": [{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
        {"name": "Content", "components": [{"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
           "sizeDelta": [0, 0], "safeArea": true}],
         "children": [{"name": "Corner", "components": [{"class": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0],
           "pivot": [1, 0], "sizeDelta": [100, 100]}]}]}]}
    ]})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.toolkit().Layout(t.scene(), c.window, c.inset);
        auto rect = [&](const char* path) { return t.scene().Find(path)->GetComponent<UiRect>()->screenRect(); };
        EXPECT_FLOAT_EQ(t.scene().Find("Canvas")->GetComponent<Canvas>()->scale(), c.scale);
        // Only the element marked safeArea keeps clear of the strip; its sibling still spans the
        // whole window, strip included.
        ExpectRect(rect("Canvas/Dim"), {{0, 0}, c.window}, "the dimming covers the window");
        ExpectRect(rect("Canvas/Content"), c.safe, "content");
        // Corner is 100 units square and pinned to the bottom right of its parent: at scale 0.5
        // with the strip of 84 it spans (490, 826) to (540, 876). Over the empty safe area it
        // keeps its size and reaches above the window.
        const float side = 100 * c.scale;
        ExpectRect(rect("Canvas/Content/Corner"), {c.safe.max - glm::vec2(side, side), c.safe.max},
                   "its children follow it");
    }
}

TEST(UiLayout, CanvasSpaceRectUsesReferencePixelsFromTheBottomLeft) {
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    ASSERT_TRUE(t.LoadSceneJson("Test", LAYOUT_SCENE));
    t.toolkit().Layout(t.scene(), {540, 960});
    const Rect r = t.scene().Find("Canvas/BottomBar/Badge")->GetComponent<UiRect>()->rect();
    // x is the bar's left edge at 20 plus the offset of 10; y is (120 - 60) / 2, as the badge is
    // centred in a bar 120 high. Both are measured on the canvas, not from the parent.
    EXPECT_EQ(r, (Rect{30, 30, 60, 60}));
}

TEST(UiLayout, GuiScaleIsTheLowestCanvasOrTheDefaultReference) {
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    ASSERT_TRUE(t.LoadSceneJson("Test", R"({"objects": [{"name": "Empty"}]})"));
    t.toolkit().Layout(t.scene(), {540, 960});
    // With no canvas in the scene, the default 1080x1920 reference applies: 540/1080 = 0.5.
    EXPECT_FLOAT_EQ(t.toolkit().guiScale(), 0.5f);

    ASSERT_TRUE(t.LoadSceneJson("Test", R"({"objects": [
      {"name": "High", "components": [{"class": "Canvas", "referenceResolution": [270, 480], "sortOrder": 3}]},
      {"name": "Low", "components": [{"class": "Canvas", "referenceResolution": [540, 960], "sortOrder": -1}]},
      {"name": "Off", "active": false,
       "components": [{"class": "Canvas", "referenceResolution": [100, 100], "sortOrder": -9}]}
    ]})"));
    t.toolkit().Layout(t.scene(), {540, 960});
    // Low has the smallest sortOrder among the active canvases and gives 540/540 = 1. High would
    // give 2, and Off, though sorted lowest, is inactive and must be passed over.
    EXPECT_FLOAT_EQ(t.toolkit().guiScale(), 1.0f);
}

TEST(UiLayout, ElementsAppearingLaterAreLaidOutByTheNextLayout) {
    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    ASSERT_TRUE(t.LoadSceneJson("Test", R"({"objects": [
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Later", "active": false, "components": [{"class": "UiRect", "sizeDelta": [200, 200]},
                                                            {"class": "Image"}]}]}
    ]})"));
    t.toolkit().Layout(t.scene(), {540, 960});
    // RaycastAll takes no scene: it answers from the last layout, which is why the activation
    // below needs another Layout before the hit count can change.
    EXPECT_EQ(t.toolkit().RaycastAll({270, 480}), 0);
    t.scene().Find("Canvas/Later")->SetActive(true);
    t.toolkit().Layout(t.scene(), {540, 960});
    EXPECT_EQ(t.toolkit().RaycastAll({270, 480}), 1);
    ExpectRect(t.scene().Find("Canvas/Later")->GetComponent<UiRect>()->screenRect(), {{220, 430}, {320, 530}},
               "later");
}

}  // namespace
}  // namespace dl::uitest
