// The main scene's modal panels over the skin view: each one's dimming is
// drawn after, and over, everything it covers, the skin's number included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "tests/main/main_helpers.h"

namespace dl::maintest {
namespace {

constexpr const char* kNumber = "Showcase/NumberCanvas/Number";

bool Within(const SceneObject* o, const SceneObject& ancestor) {
    for (; o; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Fails for each element outside `panel` drawn after its dimming or left
// uncovered by it; the fader, drawn over everything, aside.
void ExpectDimsEverythingBelow(testkit::TestEngine& t, const SceneObject& panel) {
    const auto placements = t.toolkit().Placements(t.scene());
    const SceneObject& fader = t.object("FaderCanvas");
    bool dimmed = false;
    ScreenRect dim;
    for (const UiSystem::Placement& p : placements) {
        if (p.object == &panel) {
            dimmed = true;
            dim = p.rect;
            continue;
        }
        if (Within(p.object, panel) || Within(p.object, fader)) continue;
        EXPECT_FALSE(dimmed) << p.object->Path() << " is drawn over " << panel.Path();
    }
    ASSERT_TRUE(dimmed) << panel.Path() << " is not on screen";
    for (const UiSystem::Placement& p : placements) {
        if (Within(p.object, panel) || Within(p.object, fader)) continue;
        EXPECT_TRUE(dim.min.x <= p.rect.min.x && dim.min.y <= p.rect.min.y && p.rect.max.x <= dim.max.x &&
                    p.rect.max.y <= dim.max.y)
            << p.object->Path() << " reaches outside the dimming of " << panel.Path();
    }
}

TEST(ModalPanels, TheSavePanelDimsTheSkinNumber) {
    testkit::TestEngine t(MainDesc());
    TapSlot(t, 4);
    ASSERT_TRUE(t.object(kNumber).activeInHierarchy());
    t.Press("ButtonSavePressed");
    ASSERT_TRUE(t.object(kPanelSave).activeSelf());
    ExpectDimsEverythingBelow(t, t.object(kPanelSave));
}

TEST(ModalPanels, EveryPanelDimsTheWholeSkinView) {
    testkit::TestEngine t(MainDesc());
    TapSlot(t, 4);
    std::vector<SceneObject*> panels;
    for (const auto& child : t.object("Canvas").children()) {
        if (child.get() != &t.object(kPanelIndex) && child.get() != &t.object(kPanelShow)) panels.push_back(child.get());
    }
    ASSERT_GE(panels.size(), 11u);
    for (SceneObject* panel : panels) {
        SCOPED_TRACE(panel->Path());
        panel->SetActive(true);
        ExpectDimsEverythingBelow(t, *panel);
        panel->SetActive(false);
    }
}

}  // namespace
}  // namespace dl::maintest
