// The main screens at every window size the program is laid out for, portrait
// and landscape, with the banner on screen and without: the program itself
// in process (App, its script verbs and the shipped scenes, logic only),
// driven to each screen as a user gets there, then read from its UI toolkit.

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/ScriptVerbs.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/desktop/HouseAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/PixelFont.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

constexpr glm::ivec2 kWindows[] = {{360, 640},  {540, 960},  {720, 1280}, {1080, 1920},
                                   {1280, 720}, {1600, 900}, {1920, 1080}};
constexpr float kSlack = 0.01f;  // window pixels of rounding

// One screen of one run, as its checks see it.
struct LayoutScreen {
    std::string name;
    App& app;
    glm::vec2 window;
    float bannerTop;  // the top edge of the banner's strip; the window's bottom with no banner view
    std::vector<UiSystem::Placement> ui;

    Scene& scene() { return *app.engine().scene(); }
    UiSystem& toolkit() { return app.services().ui(); }
};

std::string Describe(const ScreenRect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + " - " + std::to_string(r.max.x) +
           ", " + std::to_string(r.max.y) + "]";
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

bool Inside(const SceneObject* o, const SceneObject& ancestor) {
    for (; o; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

struct ShownButton {
    std::string path;
    ScreenRect rect;
};

// The buttons a click can reach: active, laid out, and topmost at their
// centre (not under a modal panel's dimming).
std::vector<ShownButton> ReachableButtons(LayoutScreen& s) {
    std::vector<ShownButton> buttons;
    for (const UiSystem::Placement& p : s.ui) {
        if (!p.object->GetComponent<Button>()) continue;
        if (Inside(s.toolkit().TopmostAt(s.scene(), p.rect.center()), *p.object)) {
            buttons.push_back({p.object->Path(), p.rect});
        }
    }
    return buttons;
}

void ExpectButtonsClear(LayoutScreen& s) {
    const std::vector<ShownButton> buttons = ReachableButtons(s);
    EXPECT_GE(buttons.size(), 3u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ShownButton& b = buttons[i];
        EXPECT_TRUE(b.rect.min.x >= -kSlack && b.rect.min.y >= -kSlack && b.rect.max.x <= s.window.x + kSlack)
            << b.path << " leaves the window: " << Describe(b.rect);
        EXPECT_LE(b.rect.max.y, s.bannerTop + kSlack) << b.path << " reaches under the banner: " << Describe(b.rect);
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(b.rect, buttons[j].rect))
                << b.path << " " << Describe(b.rect) << " overlaps " << buttons[j].path << " "
                << Describe(buttons[j].rect);
        }
    }
}

// Measured with the font's own advances, line by line at the size the label
// is drawn at.
void ExpectLabelsFit(LayoutScreen& s) {
    ImFont& font = *ImGui::GetIO().Fonts->Fonts[0];
    for (const UiSystem::Placement& p : s.ui) {
        const Text* label = p.object->GetComponent<Text>();
        if (!label || label->text.empty()) continue;
        const float size = pixel_font::FittedSize(label->text, p.rect, label->fontSize * p.scale);
        float widest = 0;
        int lines = 0;
        std::size_t from = 0;
        while (from <= label->text.size()) {
            const std::size_t to = std::min(label->text.find('\n', from), label->text.size());
            const std::string line = label->text.substr(from, to - from);
            widest = std::max(widest, font.CalcTextSizeA(size, FLT_MAX, 0.0f, line.c_str()).x);
            ++lines;
            from = to + 1;
        }
        const std::string what = p.object->Path() + " \"" + label->text + "\" at " + std::to_string(size) +
                                 " px in " + Describe(p.rect);
        EXPECT_LE(widest, p.rect.size().x + kSlack) << what << " is wider than its box";
        EXPECT_LE(size * static_cast<float>(lines), p.rect.size().y + kSlack) << what << " is taller than its box";
    }
}

void ExpectButtonsCentred(LayoutScreen& s) {
    const std::vector<ShownButton> buttons = ReachableButtons(s);
    if (buttons.empty()) return;
    float left = s.window.x, right = 0;
    for (const ShownButton& b : buttons) {
        left = std::min(left, b.rect.min.x);
        right = std::max(right, b.rect.max.x);
    }
    EXPECT_NEAR(left, s.window.x - right, 1.0f) << "the buttons span " << left << " to " << right;
}

// What every screen of every window is held to; the checks of the 3D
// figures on screen join this list.
void (*const kScreenChecks[])(LayoutScreen&) = {ExpectButtonsClear, ExpectLabelsFit, ExpectButtonsCentred};

struct ScreenStep {
    const char* name;
    std::string script;  // from the screen before
};

class WindowLayouts : public ::testing::TestWithParam<bool> {
protected:
    // The program with the banner on screen (every ad filled) or with no ad
    // at all, started on the main scene in a window of `window`.
    std::unique_ptr<App> Start(glm::ivec2 window) {
        const std::string size = std::to_string(window.x) + "x" + std::to_string(window.y);
        auto options = ParseOptions({"--no-draw", "--scene", "Main", "--window", size, "--seed", "7", "--ads",
                                     withBanner() ? "all" : "none", "--assets", DL_TEST_ASSETS, "--data-dir",
                                     (dir_ / size / "data").string(), "--storage-root",
                                     (dir_ / size / "storage").string(), "--pictures-dir",
                                     (dir_ / size / "pictures").string()},
                                    DL_TEST_DRESSLOFT);
        EXPECT_TRUE(options) << (options ? "" : options.error().message);
        if (!options) return nullptr;
        auto app = std::make_unique<App>(options.value());
        const Status started = app->Start();
        EXPECT_TRUE(started) << (started ? "" : started.error().message);
        return started ? std::move(app) : nullptr;
    }

    static Status Run(App& app, const std::string& script) {
        auto commands = ParseScript(script);
        if (!commands) return commands.error();
        return RunScript(commands.value(), AppVerbs(app, 1.0f / 60.0f),
                         {.quit = [&app] { return app.quitRequested(); }, .interrupted = [] { return false; }});
    }

    bool withBanner() const { return GetParam(); }

    void SetUp() override { setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1); }

    testkit::TempDir dir_{"dl-layouts"};
};

TEST_P(WindowLayouts, MainScreensFitEveryWindow) {
    const std::vector<ScreenStep> steps = {
        {"page view", withBanner() ? "wait 1\nwait-real 0.5\n" : "wait 1\n"},
        {"skin view", "tap-figure 4\nwait-for # 5 5\nwait 0.5\n"},
        {"save panel", withBanner() ? "click-handler ButtonSavePressed\nwait 0.2\nad close\nwait-for SAVE SKIN 5\n"
                                    : "click-handler ButtonSavePressed\nwait-for SAVE SKIN 5\n"},
    };
    for (const glm::ivec2 size : kWindows) {
        const std::string sizeName = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(sizeName);
        std::unique_ptr<App> app = Start(size);
        ASSERT_TRUE(app);
        for (const ScreenStep& step : steps) {
            SCOPED_TRACE(step.name);
            const Status ran = Run(*app, step.script);
            ASSERT_TRUE(ran) << ran.error().message;
            const glm::vec2 window(size);
            HouseAds& ads = app->services().ads();
            EXPECT_EQ(ads.BannerHeight(window) > 0, withBanner());
            const float bannerSpace = ads.BannerSpace(window);
            EXPECT_GT(bannerSpace, 0.0f) << "the main scene keeps the banner's strip, shown or not";
            Scene& scene = *app->engine().scene();
            app->services().ui().Layout(scene, window, bannerSpace);
            LayoutScreen screen{step.name, *app, window, window.y - bannerSpace,
                                app->services().ui().Placements(scene)};
            for (auto* check : kScreenChecks) check(screen);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Banner, WindowLayouts, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shown" : "NoAds"; });

}  // namespace
}  // namespace dl
