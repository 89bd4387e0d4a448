// Taps and the default rotation, the same rule for both figures: the
// showcase figure (Character) and the catalogue figure (CubeDude). Taps are
// delivered by the engine's frame loop through the tap picker.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"

#include "../support/TestEngine.h"

namespace dl {
namespace {

// Runs one set of tests against two prefabs, so that both figure components must answer taps and
// rotation alike. FigureKind is the test parameter: SetUp instantiates its prefab under a
// turntable, and the fixture's small methods forward to whichever component it finds there.
// Registered handlers append to calls, which is read together with the engine's log to tell a
// delivered tap from an ignored one. Taps arrive through the frame loop and the picker, or
// directly by DeliverTap.
struct FigureKind {
    const char* name;
    const char* prefab;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of FigureKind.
// Without it, failures would print the raw bytes of two pointers.
void PrintTo(const FigureKind& k, std::ostream* os) { *os << k.name; }

class FigureTap : public ::testing::TestWithParam<FigureKind> {
protected:
    void SetUp() override {
        auto st = t.LoadEmptyScene();
        ASSERT_TRUE(st) << st.error().message;
        // The figure gets a parent of its own, which the rotation test tilts to make local and
        // world angles differ.
        turntable = &t.root().CreateChild("Turntable");
        auto placed = t.Instantiate(GetParam().prefab, turntable);
        ASSERT_TRUE(placed) << placed.error().message;
        figure = placed.value();
        dude = figure->GetComponent<CubeDude>();
        character = figure->GetComponent<Character>();
        // The forwarding methods below use character whenever dude is null, so one of the two has
        // to be set. A failure here skips the test body.
        ASSERT_TRUE(dude || character) << "no figure component on " << figure->Path();
    }

    void Register(const std::string& label, int id) {
        // The label is captured by copy because the handler is called long after Register has
        // returned. Register("first", 42) followed by a tap appends "first 42".
        auto handler = [this, label](int skinId) { calls.push_back(label + " " + std::to_string(skinId)); };
        if (dude) {
            dude->RegisterClickedEvent(handler, id);
        } else {
            character->RegisterClickedEvent(handler, id);
        }
    }
    bool IsPointerOverUI() const { return dude ? dude->IsPointerOverUI() : character->IsPointerOverUI(); }
    void ResetDefaultRotation(float degrees) {
        if (dude) {
            // ResetDefaultRotation takes no angle and works from the field, so the field has to be
            // set first.
            dude->defaultRotation = degrees;
            dude->ResetDefaultRotation();
        } else {
            character->defaultRotation = degrees;
            character->ResetDefaultRotation();
        }
    }

    testkit::TestEngine t;
    SceneObject* turntable = nullptr;
    SceneObject* figure = nullptr;
    CubeDude* dude = nullptr;
    Character* character = nullptr;
    std::vector<std::string> calls;
};

TEST_P(FigureTap, TapCallsTheRegisteredHandlerWithItsSkinIdEveryTime) {
    Register("first", 42);
    t.Tap(*figure);
    t.Tap(*figure);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 42", "first 42"}));
    EXPECT_EQ(t.picker().asked.size(), 2u);
    EXPECT_TRUE(t.logLines().empty());
}

TEST_P(FigureTap, SecondRegistrationReplacesTheFirst) {
    Register("first", 1);
    Register("second", 2);
    t.Tap(*figure);
    EXPECT_EQ(calls, (std::vector<std::string>{"second 2"}));
    EXPECT_TRUE(t.logLines().empty());
}

TEST_P(FigureTap, TapWithoutHandlerLogsClickedIsNotRegistered) {
    t.Tap(*figure);
    EXPECT_EQ(t.logLines(), (std::vector<std::string>{"Clicked is not registered"}));
    t.Tap(*figure);
    EXPECT_EQ(t.logLines().size(), 2u);
}

struct UiAnswer {
    bool pointerOverUi;
    int raycastHits;
};

TEST_P(FigureTap, TapOverUiCallsNothingAndLogsNothing) {
    // Either signal is enough to block a tap: the first row sets only the flag, the second only a
    // raycast hit.
    const UiAnswer answers[] = {{true, 0}, {false, 1}, {true, 2}, {false, 5}};
    // The round without a handler must come first, since a registration stays in force. Its empty
    // log shows that a tap over the UI is dropped before the missing handler would be reported.
    for (bool registered : {false, true}) {
        for (const UiAnswer& a : answers) {
            SCOPED_TRACE(std::string(registered ? "handler" : "no handler") + ", over UI " +
                         (a.pointerOverUi ? "yes" : "no") + ", raycast hits " +
                         std::to_string(a.raycastHits));
            if (registered) Register("handler", 3);
            t.ui().pointerOverUi = a.pointerOverUi;
            t.ui().raycastHits = a.raycastHits;
            t.Tap(*figure);
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(t.logLines().empty());
        }
    }
    // Once the pointer is clear of the UI the same figure answers again.
    t.ui().pointerOverUi = false;
    t.ui().raycastHits = 0;
    Register("handler", 3);
    t.Tap(*figure);
    EXPECT_EQ(calls, (std::vector<std::string>{"handler 3"}));
}

TEST_P(FigureTap, RaycastIsCastAtThePointerOfTheTap) {
    Register("handler", 9);
    t.Tap(*figure, {321.0f, 45.0f});
    ASSERT_FALSE(t.ui().raycastPoints.empty());
    EXPECT_EQ(t.ui().raycastPoints.back(), glm::vec2(321.0f, 45.0f));
    EXPECT_EQ(t.picker().asked, (std::vector<glm::vec2>{{321.0f, 45.0f}}));
}

TEST_P(FigureTap, NoPressNoTap) {
    Register("handler", 4);
    // Points the picker at the figure, so that the silence below comes from the missing press and
    // not from a tap that found no target.
    t.picker().target = figure;
    InputState held;
    held.pointer = {10.0f, 10.0f};
    held.pointerHeld = true;  // held from an earlier frame, not pressed now
    t.RunFrame(1.0f / 60.0f, held);
    t.RunFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(t.logLines().empty());
}

TEST_P(FigureTap, TapDeliveredStraightToTheObjectFollowsTheSameRule) {
    t.scene().DeliverTap(*figure);
    EXPECT_EQ(t.logLines(), (std::vector<std::string>{"Clicked is not registered"}));
    Register("handler", 11);
    t.scene().DeliverTap(*figure);
    // A tap that bypasses the picker is still stopped by a UI hit: it adds neither a call nor a
    // log line, so both counts stay at one.
    t.ui().raycastHits = 1;
    t.scene().DeliverTap(*figure);
    EXPECT_EQ(calls, (std::vector<std::string>{"handler 11"}));
    EXPECT_EQ(t.logLines().size(), 1u);
}

TEST_P(FigureTap, PointerOverUiIsTheRaycastAgainstUiElements) {
    // The last row sets the flag without a hit and expects false: IsPointerOverUI looks at the
    // raycast alone, although a tap in that state is ignored as well.
    const struct {
        bool pointerOverUi;
        int hits;
        bool expected;
    } cases[] = {{false, 0, false}, {false, 1, true}, {false, 4, true}, {true, 0, false}};
    for (const auto& c : cases) {
        t.ui().pointerOverUi = c.pointerOverUi;
        t.ui().raycastHits = c.hits;
        EXPECT_EQ(IsPointerOverUI(), c.expected)
            << "over UI " << c.pointerOverUi << ", hits " << c.hits;
    }
}

// Angle difference in degrees, folded into [0, 180].
float AngleGap(float a, float b) {
    // Whole turns drop out first: 400 against 40 leaves 0. A gap above 180 is then taken the short
    // way round, so 350 against 10 gives 340 and then 20.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

TEST_P(FigureTap, ResetDefaultRotationTurnsTheFigureInWorldSpace) {
    // With the parent tilted, an angle written as a local rotation would come out wrong in world
    // space.
    turntable->transform().SetLocalEulerAngles({10.0f, 30.0f, -20.0f});
    for (float degrees : {0.0f, 45.0f, 180.0f, -90.0f, 400.0f}) {
        SCOPED_TRACE("defaultRotation " + std::to_string(degrees));
        // Tilted again for every angle, so that an upright pose left by the previous round cannot
        // pass for a working reset.
        figure->transform().SetLocalEulerAngles({5.0f, 20.0f, 15.0f});
        ResetDefaultRotation(degrees);

        const glm::vec3 e = figure->transform().eulerAngles();
        EXPECT_LT(AngleGap(e.x, 0.0f), 1e-2f) << e.x;
        EXPECT_LT(AngleGap(e.y, degrees), 1e-2f) << e.y;
        EXPECT_LT(AngleGap(e.z, 0.0f), 1e-2f) << e.z;
        // Upright, facing from +z toward +x by the angle.
        const float r = glm::radians(degrees);
        // Directions are checked besides the angles, because different Euler triples can describe
        // the same rotation. At 45 degrees forward is about (0.707, 0, 0.707), and at -90 it is
        // (-1, 0, 0).
        const glm::vec3 forward = figure->transform().rotation() * glm::vec3(0, 0, 1);
        const glm::vec3 up = figure->transform().rotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(forward.x, std::sin(r), 1e-4f);
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
        EXPECT_NEAR(forward.z, std::cos(r), 1e-4f);
        EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    }
}

// The kind's name becomes part of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Figures, FigureTap,
                         ::testing::Values(FigureKind{"Showcase", "ShowcaseFigure"},
                                           FigureKind{"Catalogue", "CatalogueFigure"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dl
