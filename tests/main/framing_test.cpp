// The camera's framing of both views at the window sizes the program is
// used at, portrait and landscape: the figures stay on screen and clear of
// the buttons whatever they do, never cover each other, and each opens its
// own skin where it is seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CameraPicker.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "skin/CubeDude.h"
#include "skin/FigureBounds.h"
#include "tests/main/main_helpers.h"

namespace dl::maintest {
namespace {

// The first four are 9:16 and the last three 16:9, so within each group only the size changes and
// not the shape.
constexpr glm::vec2 kFramedWindows[] = {
    {360, 640}, {540, 960}, {720, 1280}, {1080, 1920}, {1280, 720}, {1600, 900}, {1920, 1080},
};

// The page view's buttons and label, and the skin view's buttons the
// figure must stay clear of (the spin buttons at the sides may overlap the
// sword's sweep).
constexpr const char* kPageButtons[] = {"ButtonAbout", "ButtonSound",    "ButtonMore",
                                   "HeroLabel",   "ButtonFirst",    "ButtonPrevious",
                                   "ButtonNext",  "ButtonShuffle",  "ButtonFavorites"};
// The rectangles are collected in this order, and failure messages look the name up by the same
// index.
constexpr const char* kShowButtons[] = {"ButtonHome",  "ButtonReport", "ButtonCamera",
                                   "ButtonSword", "ButtonSave",   "ButtonFavorite"};

std::string WindowName(glm::vec2 w) { return std::to_string(int(w.x)) + "x" + std::to_string(int(w.y)); }

// The comparisons are strict, so rectangles that merely share an edge do not overlap: x ranges 0
// to 10 and 10 to 20 count as apart.
bool RectsOverlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The bounds are inclusive: a figure that exactly touches the window's edge still counts as on
// screen.
bool RectInside(const ScreenRect& r, glm::vec2 window) {
    return r.min.x >= 0 && r.min.y >= 0 && r.max.x <= window.x && r.max.y <= window.y;
}

std::string RectText(const ScreenRect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + " .. " + std::to_string(r.max.x) +
           ", " + std::to_string(r.max.y) + "]";
}

// Keeps an engine and a picker on the same window size. Both need it: the engine frames the scene
// for that window, and the picker turns scene points into its pixels.
struct FramedMain {
    explicit FramedMain(glm::vec2 window, testkit::TestEngineDesc desc = MainDesc()) : t(At(window, desc)) {
        picker.SetViewport(window);
    }

    // Takes the description by value, so the caller's copy keeps its own window and the same
    // variant can be reused for the next size. Being static, it can run before the engine member
    // exists.
    static testkit::TestEngineDesc At(glm::vec2 window, testkit::TestEngineDesc desc) {
        desc.window = window;
        return desc;
    }

    // A missing rectangle is recorded as a failure and replaced by an empty one, so the caller can
    // go on. An ASSERT would not compile here, because it returns without a value.
    ScreenRect Rect(const std::vector<glm::vec3>& corners) {
        const auto rect = picker.ScreenRectOf(t.scene(), corners);
        EXPECT_TRUE(rect) << "a figure behind the camera";
        return rect.value_or(ScreenRect{});
    }
    ScreenRect FigureRect(int slot) { return Rect(FigureCorners(*Manager(t).characters[slot])); }
    ScreenRect ShowcaseRect() { return Rect(ShowcaseCorners(*Manager(t).characterShow, t.resources())); }
    ScreenRect Ui(const std::string& path) { return t.object(path).GetComponent<UiRect>()->screenRect(); }

    testkit::TestEngine t;
    CameraPicker picker;
};

// Plays the attacks in rounds, shifted by one per slot, and measures every frame until the figures
// rest again. In each of those frames a figure must be inside the window, off the buttons and
// apart from the other figures.
TEST(MainFraming, PageFiguresStayApartOnScreenAndClearOfTheButtons) {
    for (glm::vec2 window : kFramedWindows) {
        SCOPED_TRACE(WindowName(window));
        FramedMain f(window);
        SceneMainManager& m = Manager(f.t);
        // The buttons are measured once per window, before any attack starts, and those rectangles
        // serve for all rounds.
        std::vector<ScreenRect> ui;
        for (const char* name : kPageButtons) ui.push_back(f.Ui(std::string(kPanelIndex) + "/" + name));
        const auto& clips = m.characters[0]->GetComponent<Animator>()->controllerData()->triggers;
        // Copies the trigger names into a vector because the rounds below pick them by index. They
        // come from the first figure's controller and are used for all the figures.
        const std::vector<std::string> attacks = [&] {
            std::vector<std::string> names;
            for (const auto& [trigger, clip] : clips) names.push_back(trigger);
            return names;
        }();
        // The failure message below takes its remainder by a literal 18, so the two must change
        // together. The check also stops a run with no attacks, in which nothing would be
        // measured.
        ASSERT_EQ(attacks.size(), 18u);
        // Every figure plays every attack once, each beside others.
        for (std::size_t round = 0; round < attacks.size(); ++round) {
            for (std::size_t slot = 0; slot < m.characters.size(); ++slot) {
                // Slot s plays attack (round + s) % 18, so in round 17 slot 3 wraps round to
                // attack 2. Over 18 rounds each slot goes through the whole list once.
                m.characters[slot]->GetComponent<Animator>()->SetTrigger(attacks[(round + slot) % attacks.size()]);
            }
            // Lets the animators take up the triggers first. Without this frame the figures could
            // still be in their idle clip at the first check, and the round would end at once.
            f.t.RunFrame();
            // The limit of 200 frames only bounds the loop. A round normally ends earlier, when
            // all the figures are idle again.
            for (int frame = 0; frame < 200; ++frame) {
                std::vector<ScreenRect> rects;
                for (int slot = 0; slot < m.pageSize; ++slot) rects.push_back(f.FigureRect(slot));
                for (std::size_t i = 0; i < rects.size(); ++i) {
                    ASSERT_TRUE(RectInside(rects[i], window)) << "slot " << i << " at " << RectText(rects[i]);
                    for (std::size_t k = 0; k < ui.size(); ++k) {
                        ASSERT_FALSE(RectsOverlap(rects[i], ui[k])) << "slot " << i << " under " << kPageButtons[k];
                    }
                    // Starts after i, so each pair is tested once and a figure is not compared
                    // with itself.
                    for (std::size_t j = i + 1; j < rects.size(); ++j) {
                        ASSERT_FALSE(RectsOverlap(rects[i], rects[j]))
                            << "slots " << i << " and " << j << " playing " << attacks[(round + i) % 18] << ", "
                            << attacks[(round + j) % 18] << ": " << RectText(rects[i]) << " " << RectText(rects[j]);
                    }
                }
                // Waits for the slowest figure, so the next round does not cut off a clip that has
                // not been measured to its end.
                const bool resting = std::all_of(m.characters.begin(), m.characters.end(), [](CubeDude* c) {
                    const Animator& a = *c->GetComponent<Animator>();
                    return a.currentClip() == a.controllerData()->idle;
                });
                // Leaves only after the checks above, so the resting pose is measured too.
                if (resting) break;
                f.t.RunFrame();
            }
        }
    }
}

// Pages are only turned forward, so the page numbers have to be listed in rising order. The last
// index comes from an integer division, which fits as long as the last page is partly filled.
TEST(MainFraming, EachFigureOpensItsOwnSkinWhereItIsSeen) {
    for (glm::vec2 window : kFramedWindows) {
        SCOPED_TRACE(WindowName(window));
        FramedMain f(window);
        SceneMainManager& m = Manager(f.t);
        // The first page, and the last, whose slots past the catalogue are
        // hidden: the eight left are framed anew.
        for (int page : {0, m.skinCount / m.pageSize}) {
            while (m.pageIndex < page) f.t.Press("ButtonNextPressed");
            f.t.RunFrames(30);
            for (int slot = 0; slot < m.pageSize; ++slot) {
                SceneObject& figure = m.characters[slot]->gameObject();
                if (!figure.activeSelf()) continue;
                const ScreenRect rect = f.FigureRect(slot);
                ASSERT_TRUE(RectInside(rect, window)) << "page " << page << " slot " << slot << " at " << RectText(rect);
                SceneObject* hit = f.picker.Pick(f.t.scene(), rect.center());
                // Must be an ASSERT: the tap below dereferences hit, which would crash if nothing
                // was picked.
                ASSERT_EQ(hit, &figure) << "page " << page << " slot " << slot;
                f.t.Tap(*hit, rect.center());
                EXPECT_TRUE(f.t.object(kPanelShow).activeSelf()) << "page " << page << " slot " << slot;
                // Skins are numbered from 0 across the pages, so slot 4 of page 0 opens skin 4,
                // and the first slot of page 1 opens skin pageSize.
                EXPECT_EQ(m.currentSkinId, page * m.pageSize + slot);
                // Goes back to the page view, so the next slot is measured under that view's
                // framing and not the skin view's.
                f.t.Press("ButtonHomePressed");
            }
        }
    }
}

TEST(MainFraming, ThePageStaysPutWhileTheSkinViewsCameraTurns) {
    FramedMain f({540, 960});
    SceneMainManager& m = Manager(f.t);
    // Where each figure stands on screen, whatever its clip does.
    auto feet = [&] {
        std::vector<glm::vec2> at;
        for (CubeDude* figure : m.characters) {
            // Projects the figure's own position and not its corners, so the movement of a clip
            // does not count as a shift of the page.
            at.push_back(f.picker.ScreenPointOf(f.t.scene(), figure->transform().position()).value());
        }
        return at;
    };
    f.t.RunFrames(2);
    const std::vector<glm::vec2> before = feet();
    TapSlot(f.t, 0);
    f.t.Press("ButtonToggleRotationPressed");
    // Gives the camera time to turn well away from where it stood, so that a turn carried over to
    // the page would show.
    f.t.RunFrames(60);
    f.t.Press("ButtonHomePressed");
    // Compares from the first frame after the return, so a camera that slides back into place
    // fails as well as one that stays turned.
    for (int frame = 0; frame < 60; ++frame) {
        f.t.RunFrame();
        const std::vector<glm::vec2> now = feet();
        for (std::size_t slot = 0; slot < now.size(); ++slot) {
            ASSERT_NEAR(now[slot].x, before[slot].x, 0.5f) << "slot " << slot << ", frame " << frame;
            ASSERT_NEAR(now[slot].y, before[slot].y, 0.5f) << "slot " << slot << ", frame " << frame;
        }
    }
}

TEST(MainFraming, FiguresKeepClearOfAButtonWhereverTheSceneHasIt) {
    // Favorites moved from above the page buttons to the middle of the
    // screen: the figures make room for it above or below.
    const auto moved = MainVariant("MainMovedButton", [](nlohmann::json& scene) {
        // The loops take references because the scene is edited in place; a copy would lose the
        // change.
        for (auto& object : scene["objects"]) {
            if (object["name"] != "Canvas") continue;
            for (auto& panel : object["children"]) {
                if (panel.value("name", "") != "PanelIndex") continue;
                for (auto& button : panel["children"]) {
                    if (button.value("name", "") == "ButtonFavorites") {
                        auto& o = button["overrides"];
                        // Anchors and pivot at one half put the button's centre on its parent's
                        // centre, and the zero offset below keeps it there. The braced pairs of
                        // numbers become JSON arrays.
                        o["#UiRect.anchorMin"] = o["#UiRect.anchorMax"] = o["#UiRect.pivot"] = {0.5, 0.5};
                        o["#UiRect.anchoredPosition"] = {0, 0};
                    }
                }
            }
        }
    });
    for (glm::vec2 window : kFramedWindows) {
        SCOPED_TRACE(WindowName(window));
        FramedMain f(window, moved);
        f.t.RunFrames(2);
        const ScreenRect button = f.Ui(std::string(kPanelIndex) + "/ButtonFavorites");
        // Proves that the edit took hold. Had a name not matched, the loops would have changed
        // nothing and the test would pass on the usual layout. In a 960 high window the button
        // must lie between 288 and 672.
        ASSERT_GT(button.min.y, window.y * 0.3f) << "the button is in the middle: " << RectText(button);
        ASSERT_LT(button.max.y, window.y * 0.7f) << "the button is in the middle: " << RectText(button);
        for (int slot = 0; slot < Manager(f.t).pageSize; ++slot) {
            const ScreenRect rect = f.FigureRect(slot);
            EXPECT_TRUE(RectInside(rect, window)) << "slot " << slot << " at " << RectText(rect);
            EXPECT_FALSE(RectsOverlap(rect, button)) << "slot " << slot << " at " << RectText(rect);
        }
    }
}

TEST(MainFraming, ShowcaseFillsTheScreenAboveTheButtonsAtEverySpin) {
    for (glm::vec2 window : kFramedWindows) {
        SCOPED_TRACE(WindowName(window));
        FramedMain f(window);
        TapSlot(f.t, 4);
        f.t.Press("ButtonToggleRotationPressed");  // the camera turns too
        std::vector<ScreenRect> ui;
        for (const char* name : kShowButtons) ui.push_back(f.Ui(std::string(kPanelShow) + "/" + name));
        // Starts at the full height and shrinks to the smallest height seen over all swords and
        // frames.
        float lowest = window.y;
        // The sword button is pressed as often as the node has children; the index in the messages
        // counts presses and does not name a certain sword.
        const int swords = f.t.object(kSwordNode).childCount();
        for (int sword = 0; sword < swords; ++sword) {
            f.t.Press("ButtonRandomSwordPressed");
            const glm::vec2 spin = f.Ui(std::string(kPanelShow) + "/ButtonRotateRight").center();
            f.t.PointerDown(spin);
            // A whole turn and a little more at the figure's spin speed.
            for (int frame = 0; frame < 160; ++frame) {
                const ScreenRect r = f.ShowcaseRect();
                ASSERT_TRUE(RectInside(r, window)) << "sword " << sword << " at " << RectText(r);
                for (std::size_t k = 0; k < ui.size(); ++k) {
                    ASSERT_FALSE(RectsOverlap(r, ui[k])) << "under " << kShowButtons[k] << ": " << RectText(r);
                }
                lowest = std::min(lowest, r.size().y);
                // Dragging to the same point keeps the spin button held, and it is what moves the
                // figure on between two measurements.
                f.t.Drag(spin);
            }
            // Lets go before the next sword, so that its spin starts with a new press.
            f.t.Release(spin);
        }
        // Only portrait windows have a least height: at 540x960 the figure must be at least 528
        // pixels high in its smallest frame.
        if (window.y > window.x) {
            EXPECT_GE(lowest / window.y, 0.55f);
        }
    }
}

}  // namespace
}  // namespace dl::maintest
