// The GUI pass on Dear ImGui, headless: scripted pointer frames press
// buttons placed in GUI units, scaled to the window, and a drag scrolls a
// scroll view without pressing what it started on.

#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/ImGuiGui.h"
#include "platform/ui/UiContext.h"
#include "tests/support/TestEngine.h"

namespace dl::uitest {
namespace {

constexpr int ITEMS = 39;
constexpr Rect VIEW{40, 200, 600, 800};
constexpr float ITEM_STEP = 100;
constexpr Rect TOP{700, 40, 300, 120};

// A titled box with a scroll view of 39 buttons, and one button outside it;
// presses are recorded by index, -1 for the outside one.
class ScrollList : public Component {
public:
    glm::vec2 scroll{0.0f};
    std::vector<int> pressed;

protected:
    void OnGui() override {
        Gui& gui = services().gui;
        gui.Box({20, 150, 640, 900}, "Animations");
        scroll = gui.BeginScrollView(VIEW, scroll, {0, 0, 560, ITEMS * ITEM_STEP});
        for (int i = 0; i < ITEMS; ++i) {
            if (gui.Button({0, i * ITEM_STEP, 560, 90}, "Item " + std::to_string(i))) pressed.push_back(i);
        }
        gui.EndScrollView();
        if (gui.Button(TOP, "Top")) pressed.push_back(-1);
    }
};

struct ScaleCase {
    const char* name;
    glm::vec2 window;
    float scale;  // of the default 1080x1920 reference
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class GuiPass : public ::testing::TestWithParam<ScaleCase> {
protected:
    void SetUp() override {
        auto st = t.LoadSceneJson("Test", R"({"objects": []})");
        ASSERT_TRUE(st) << st.error().message;
        list = &t.scene().root().CreateChild("List").AddComponent<ScrollList>();
        t.RunFrame();
        t.RunFrame();  // ImGui hit-tests against the windows of the frame before
    }
    glm::vec2 Px(glm::vec2 gui) const { return gui * GetParam().scale; }
    // Centre of item `i` on screen, scrolled by `scrollY`.
    glm::vec2 Item(int i, float scrollY) const {
        return Px({VIEW.x + 280, VIEW.y + i * ITEM_STEP + 45 - scrollY});
    }

    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit, .window = GetParam().window, .gui = true}};
    ScrollList* list = nullptr;
};

TEST_P(GuiPass, ButtonsArePressedByAClickOverThem) {
    t.Click(Item(2, 0));
    t.Click(Px({TOP.x + TOP.width / 2, TOP.y + TOP.height / 2}));
    t.Click(Px({TOP.x - 10, TOP.y + 10}));  // just left of the top button
    EXPECT_EQ(list->pressed, (std::vector<int>{2, -1}));
}

TEST_P(GuiPass, ReleasingAwayFromTheButtonPressesNothing) {
    const glm::vec2 top = Px({TOP.x + TOP.width / 2, TOP.y + TOP.height / 2});
    t.PointerDown(top);
    t.Drag(top + Px({0, 300}));
    t.Release(top + Px({0, 300}));
    EXPECT_TRUE(list->pressed.empty());
}

TEST_P(GuiPass, DragScrollsTheViewAndTheLastButtonCanThenBePressed) {
    // Not visible before scrolling: item 38 lies below the view.
    const float maxScroll = ITEMS * ITEM_STEP - VIEW.height;
    for (int stroke = 0; stroke < 5; ++stroke) {
        t.PointerDown(Px({VIEW.x + 280, 960}));
        for (float y : {800.0f, 600.0f, 400.0f, 240.0f}) t.Drag(Px({VIEW.x + 280, y}));
        t.Release(Px({VIEW.x + 280, 240}));
    }
    EXPECT_TRUE(list->pressed.empty()) << "a drag presses nothing, first item " << list->pressed.front();
    // ImGui scrolls by whole window pixels.
    EXPECT_NEAR(list->scroll.y, maxScroll, 1.0f / GetParam().scale);
    EXPECT_FLOAT_EQ(list->scroll.x, 0.0f);

    t.Click(Item(ITEMS - 1, maxScroll));
    EXPECT_EQ(list->pressed, (std::vector<int>{ITEMS - 1}));
}

TEST_P(GuiPass, AScrollOffsetSetByTheComponentIsShown) {
    list->scroll = {0, 1000};
    t.RunFrame();
    t.RunFrame();
    EXPECT_FLOAT_EQ(list->scroll.y, 1000.0f);
    t.Click(Item(12, 1000));
    EXPECT_EQ(list->pressed, (std::vector<int>{12}));
}

TEST_P(GuiPass, DragOutsideTheViewDoesNotScrollIt) {
    t.PointerDown(Px({850, 1500}));
    t.Drag(Px({850, 500}));
    t.Release(Px({850, 500}));
    EXPECT_FLOAT_EQ(list->scroll.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Windows, GuiPass,
                         ::testing::Values(ScaleCase{"Half", {540, 960}, 0.5f},
                                           ScaleCase{"Full", {1080, 1920}, 1.0f},
                                           ScaleCase{"Landscape", {1280, 720}, 0.375f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuiOutsideAPass, CallsDoNothing) {
    UiContext context;
    ImGuiGui gui;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(540, 960);
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(50, 50);
    for (int frame = 0; frame < 3; ++frame) {
        ImGui::NewFrame();
        if (frame == 0) gui.BeginPass(1.0f);  // a pass opened once covers that frame only
        if (frame > 0) {
            EXPECT_FALSE(gui.Button({0, 0, 100, 100}, "x"));
            EXPECT_EQ(gui.BeginScrollView({0, 0, 100, 100}, {3, 4}, {0, 0, 100, 900}), glm::vec2(3, 4));
            gui.EndScrollView();
            gui.Box({0, 0, 10, 10}, "y");
        }
        ImGui::Render();
    }
    ImGui::NewFrame();
    EXPECT_FALSE(gui.Button({0, 0, 100, 100}, "after the frame"));
    ImGui::EndFrame();
}

}  // namespace
}  // namespace dl::uitest
