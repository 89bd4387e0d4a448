// Fader: step sizes and counts, when callbacks run and how many times, a
// fade replacing a running one, and a cover that never takes the pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/engine_fixture.h"
#include "ui/Fader.h"

namespace dl::test {
namespace {

// A full-screen cover over a button. The scene leaves the cover's
// raycastTarget at its default (true) on purpose.
std::string CoverScene(float alpha) {
    // Zero sizeDelta with anchors at 0 and 1 stretches the cover over the whole canvas. Red, green
    // and blue are three different values, so a fade that touched or swapped them would show.
    return R"({"objects": [{"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
      {"name": "Behind", "components": [{"class": "UiRect", "sizeDelta": [200, 200]}, {"class": "Button"}]},
      {"name": "Cover", "components": [
        {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"class": "Image", "color": [0.2, 0.4, 0.6, )" +
           std::to_string(alpha) + R"(]},
        {"class": "Fader"}]}]}]})";
}

// The handle is taken by value and so lives in the coroutine's frame across the wait. The journal
// is only pointed to and must outlive the task.
FrameTask JournalWhenDone(TaskHandle fade, std::vector<std::string>* journal) {
    co_await fade;
    journal->push_back("waiter");
}

class FaderTest : public EngineTest {
protected:
    // Call this first in each test that uses the cover: it sets cover_, which image() and alpha()
    // follow without a null check. The object belongs to the loaded scene, not to the fixture.
    Fader& LoadCover(float alpha) {
        Scene& s = Load(CoverScene(alpha));
        cover_ = s.Find("Canvas/Cover");
        return *cover_->GetComponent<Fader>();
    }
    Scene& scene() { return *t.engine().scene(); }
    Image& image() { return *cover_->GetComponent<Image>(); }
    float alpha() { return image().color.a; }
    // One fade step: frames exactly one wait long.
    void Step() { Frame(Fader::STEP_WAIT); }

    SceneObject* cover_ = nullptr;
};

// One row of the table. Steps are counted from 1, and step 1 is the one taken inside the StartFade
// call itself, before any frame has run.
struct FadeCase {
    const char* what;
    float startAlpha;
    bool in;
    float speed;
    int endValueStep;  // the step that sets 1 or 0
};

class FadeSteps : public FaderTest, public ::testing::WithParamInterface<FadeCase> {};

// The expected alpha is worked out beside the fade, step by step. The step that reaches the end
// only sets the value; the task finishes and calls back on the step after it, so the handle must
// still be running through the whole loop.
TEST_P(FadeSteps, MovesBySpeedTimesFactorPerStepHitsTheEndAndCallsBackOneStepLater) {
    const FadeCase& c = GetParam();
    Fader& f = LoadCover(c.startAlpha);
    int calls = 0;
    float alphaAtCall = -1;
    auto callback = [&] {
        ++calls;
        // Records what the cover looked like at the moment of the call, which shows that the end
        // value is set before the callback runs. The initial -1 is no valid alpha, so a missing
        // call cannot pass.
        alphaAtCall = alpha();
    };
    const TaskHandle h = c.in ? f.StartFadeIn(callback, c.speed) : f.StartFadeOut(callback, c.speed);
    const float end = c.in ? 1.0f : 0.0f;
    const float delta = (c.in ? 1.0f : -1.0f) * c.speed * Fader::STEP_FACTOR;
    float expected = c.startAlpha;
    for (int step = 1; step <= c.endValueStep; ++step) {
        // No frame for step 1, because starting the fade has already taken it.
        if (step > 1) Step();
        expected = step == c.endValueStep ? end : expected + delta;
        SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(step));
        ASSERT_NEAR(alpha(), expected, 1e-5f);
        EXPECT_EQ(image().color.r, 0.2f);
        EXPECT_EQ(image().color.g, 0.4f);
        EXPECT_EQ(image().color.b, 0.6f);
        EXPECT_FALSE(h.finished());
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(alpha(), end) << c.what << ": the end value exactly, not overshot";
    // The direction flags drop together with the end value, one step before the handle finishes,
    // so they cannot stand in for finished().
    EXPECT_FALSE(f.fadingIn || f.fadingOut) << c.what;
    Step();
    EXPECT_TRUE(h.finished()) << c.what;
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_EQ(alphaAtCall, end) << c.what;
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_EQ(alpha(), end) << c.what;
}

// With 0.05 as the factor, speed 2.3 moves 0.115 a step: eight steps from 1 leave 0.08, and the
// ninth would pass zero, so it sets 0. Speed 2 moves 0.1, which takes ten steps from clear and
// five from half way. A fade that starts at its end value still uses one step.
INSTANTIATE_TEST_SUITE_P(
    Table, FadeSteps,
    ::testing::Values(FadeCase{"main scene: out from opaque at 2.3", 1.0f, false, 2.3f, 9},
                      FadeCase{"welcome scene: in from clear at 2", 0.0f, true, 2.0f, 10},
                      FadeCase{"in from opaque", 1.0f, true, 2.0f, 1},
                      FadeCase{"out from clear", 0.0f, false, 2.3f, 1},
                      FadeCase{"in from half way", 0.5f, true, 2.0f, 5}));

TEST_F(FaderTest, SetOpaqueThenFadeOutEndsAtTheTenthStepWithoutACallback) {
    Fader& f = LoadCover(0.3f);
    f.SetOpaque();
    EXPECT_EQ(alpha(), 1.0f);
    const TaskHandle h = f.StartFadeOut(2.3f);
    EXPECT_NEAR(alpha(), 1.0f - 2.3f * 0.05f, 1e-6f);
    // Starts at 1 for the step taken by StartFadeOut. Nine steps reach 0 and the tenth finishes
    // the task; the limit of 100 keeps a fade that never ends from hanging the test.
    int steps = 1;
    while (!h.finished() && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(alpha(), 0.0f);
    f.SetOpaque();
    EXPECT_EQ(image().color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    f.SetTransparent();
    EXPECT_EQ(image().color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(FaderTest, AStepIsPerWaitNotPerSecond) {
    Fader& f = LoadCover(0.0f);
    f.StartFadeIn(2.0f);
    Frame(0.01f);
    EXPECT_NEAR(alpha(), 0.1f, 1e-6f) << "half a wait: no step yet";
    Frame(0.01f);
    EXPECT_NEAR(alpha(), 0.2f, 1e-6f);
    // Half a second is many waits long, yet the waiting task is resumed once per frame, so alpha
    // rises by 0.1 and slow frames make a fade last longer.
    Frame(0.5f);
    EXPECT_NEAR(alpha(), 0.3f, 1e-6f) << "a long frame is still one step";
}

// The fader keeps one callback, and the later start overwrites it. The fade-in reaches 0.3, the
// fade-out takes it to 0.2 at once, and on the next step the fade-in sees it was replaced and ends
// through the stored callback. That callback therefore runs twice, once for each task, and the
// first one is lost.
TEST_F(FaderTest, AFadeOutStartedDuringAFadeInEndsItAndBothRunTheNewCallback) {
    Fader& f = LoadCover(0.0f);
    int a = 0, b = 0;
    const TaskHandle in = f.StartFadeIn([&] { ++a; }, 2.0f);
    Step();
    Step();
    ASSERT_NEAR(alpha(), 0.3f, 1e-6f);
    const TaskHandle out = f.StartFadeOut([&] { ++b; }, 2.0f);
    EXPECT_NEAR(alpha(), 0.2f, 1e-6f) << "the fade-out starts from the current alpha";
    Step();
    EXPECT_TRUE(in.finished());
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1) << "the fade-in ends calling the callback stored now";
    EXPECT_NEAR(alpha(), 0.1f, 1e-6f) << "only the fade-out stepped";
    for (int i = 0; i < 10 && !out.finished(); ++i) Step();
    EXPECT_TRUE(out.finished());
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

// A second start in the same direction does not stop the first: each start steps at once, giving
// 0.2, and each later wait adds 0.1 from both tasks.
TEST_F(FaderTest, TwoFadeInsStepTogetherAndBothCallBack) {
    Fader& f = LoadCover(0.0f);
    int a = 0;
    const TaskHandle first = f.StartFadeIn([&] { ++a; }, 2.0f);
    const TaskHandle second = f.StartFadeIn([&] { ++a; }, 2.0f);
    EXPECT_NEAR(alpha(), 0.2f, 1e-6f);
    Step();
    EXPECT_NEAR(alpha(), 0.4f, 1e-6f) << "alpha rises twice per wait";
    for (int i = 0; i < 10 && !(first.finished() && second.finished()); ++i) Step();
    EXPECT_TRUE(first.finished());
    EXPECT_TRUE(second.finished());
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(a, 2);
}

TEST_F(FaderTest, SpeedZeroStepsUntilTheOtherDirectionStarts) {
    Fader& f = LoadCover(0.5f);
    int a = 0, b = 0;
    // A step of zero never reaches the end value, so the task stays alive until a fade the other
    // way ends it.
    const TaskHandle in = f.StartFadeIn([&] { ++a; }, 0.0f);
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_FALSE(in.finished());
    EXPECT_EQ(alpha(), 0.5f);
    EXPECT_EQ(f.runningTaskCount(), 1u);
    f.StartFadeOut([&] { ++b; }, 2.0f);
    Step();
    EXPECT_TRUE(in.finished());
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(FaderTest, AWaitingTaskResumesAfterTheCallbackInTheSameFrame) {
    Fader& f = LoadCover(1.0f);
    std::vector<std::string> journal;
    // The cover is already opaque, so the end value is set inside this call and the very next step
    // runs the callback.
    const TaskHandle fade = f.StartFadeIn([&] { journal.push_back("callback"); }, 2.0f);
    SceneObject* canvas = cover_->parent();
    ASSERT_NE(canvas, nullptr);
    // Run on the canvas, so the waiter is a task of another component than the fader it waits for.
    canvas->GetComponent<Canvas>()->StartTask(JournalWhenDone(fade, &journal));
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"callback", "waiter"}));
}

TEST_F(FaderTest, ACallbackMayStartTheNextFade) {
    Fader& f = LoadCover(0.0f);
    int inner = 0;
    // Speed 10 moves 0.5 a step: 0.5 at the start, 1 after one step, callback on the next. The
    // callback stores a new one in the same fader while it is itself being called.
    f.StartFadeIn([&] { f.StartFadeOut([&] { ++inner; }, 2.0f); }, 10.0f);
    Step();  // alpha 1
    Step();  // the callback starts the fade-out, whose first step runs at once
    EXPECT_NEAR(alpha(), 0.9f, 1e-6f);
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(f.runningTaskCount(), 0u);
}

TEST_F(FaderTest, DeactivatingTheCoverStopsTheFadeWithoutItsCallback) {
    Fader& f = LoadCover(0.0f);
    int calls = 0;
    const TaskHandle h = f.StartFadeIn([&] { ++calls; }, 2.0f);
    Step();
    cover_->SetActive(false);
    // Finished at once, without another frame. A finished handle therefore does not prove that the
    // callback ran; alpha stays at the 0.2 it had reached.
    EXPECT_TRUE(h.finished());
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(alpha(), 0.2f, 1e-6f);
}

TEST_F(FaderTest, TheCoverNeverTakesThePointer) {
    Fader& f = LoadCover(1.0f);
    // The scene did not turn this off, so the fader did when it was loaded.
    EXPECT_FALSE(image().raycastTarget);
    UiSystem ui;
    for (float a : {1.0f, 0.0f}) {
        a == 1.0f ? f.SetOpaque() : f.SetTransparent();
        ui.Layout(scene(), {540, 960});
        // The 200x200 button sits around the centre of the 540x960 layout, so (270, 480) hits it
        // while (10, 10) lies on the cover alone.
        EXPECT_EQ(ui.RaycastAll({270, 480}), 1) << "only the button behind, alpha " << a;
        EXPECT_EQ(ui.RaycastAll({10, 10}), 0) << "nothing but the cover, alpha " << a;
        SceneObject* top = ui.TopmostAt(scene(), {270, 480});
        EXPECT_EQ(top ? top->Path() : "nothing", "Canvas/Behind");
    }
}

// A missing image is logged once on load and is not fatal. Fades still finish and call back, so
// code waiting for one is not left hanging.
TEST_F(FaderTest, WithoutAnImageItLogsAndFadesEndAtOnce) {
    Scene& s = Load(R"({"objects": [{"name": "Bare", "components": [{"class": "Fader"}]}]})");
    Fader& f = *s.Find("Bare")->GetComponent<Fader>();
    EXPECT_EQ(f.image, nullptr);
    ASSERT_EQ(t.logLines().size(), 1u);
    EXPECT_EQ(t.logLines()[0], "fader 'Bare': no Image on its object");
    int calls = 0;
    f.SetOpaque();
    const TaskHandle h = f.StartFadeOut([&] { ++calls; }, 2.3f);
    Step();
    EXPECT_TRUE(h.finished());
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace dl::test
