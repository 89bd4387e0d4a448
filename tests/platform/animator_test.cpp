// The Animator component on a small hand-written controller with exact
// numbers: triggers, boolean parameters, the idle loop, blending and what
// happens to bad names and bad files.

#include "platform/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "tests/platform/engine_fixture.h"

namespace dl {
namespace {

// Frames of 1/8 s: exact in binary, so clip ends fall on known frames.
constexpr float kDt = 0.125f;

// Idle nods the head to 10 degrees and back each second; Swing raises the
// right arm 0 -> 100 over half a second; Dash and Roll move the body; Spin
// turns the body a whole turn.
constexpr const char* kController = R"({
  "idle": "Idle", "blend": %BLEND%,
  "clips": {
    "Idle":  {"length": 1, "loop": true, "curve": "linear",
              "bones": {"Head": {"euler": [[0, 0, 0, 0], [0.5, 10, 0, 0], [1, 0, 0, 0]]}}},
    "Swing": {"length": 0.5, "curve": "linear",
              "bones": {"RightArm": {"euler": [[0, 0, 0, 0], [0.5, 100, 0, 0]]}}},
    "Dash":  {"length": 0.5, "curve": "linear",
              "bones": {"Body": {"offset": [[0, 0, 0, 0], [0.5, 0, 0, -8]]}}},
    "Roll":  {"length": 0.5, "curve": "linear",
              "bones": {"Body": {"euler": [[0, 0, 0, 0], [0.5, -90, 0, 0]]}}},
    "Spin":  {"length": 0.5, "curve": "linear",
              "bones": {"Body": {"euler": [[0, 0, 0, 0], [0.5, 0, 360, 0]]}}}
  },
  "triggers": {"Swing": "Swing", "Spin": "Spin"},
  "bools": {"Dash": "Dash", "Roll": "Roll"}
})";

// Puts a real Animator into a scene and drives it in fixed steps. A test asks for clips with
// SetTrigger or SetBool, runs frames so that the requests take effect, then reads the current
// clip, its time and the bones' poses. A controller file has to be written before the scene that
// names it is loaded, which Figure does in one go; LoadFigure alone serves the tests that want a
// broken or missing file.
class AnimatorTest : public test::EngineTest {
protected:
    // Writes animations/Test.json with the given blend time and loads a
    // scene whose object "Figure" carries an Animator on it.
    Animator& Figure(const std::string& blend = "0") {
        std::string text = kController;
        // The 7 is the length of the placeholder. `blend` goes in without quotes, so it has to be
        // the text of a JSON number, such as 0.25.
        text.replace(text.find("%BLEND%"), 7, blend);
        WriteController("Test", text);
        return LoadFigure("Test");
    }

    void WriteController(const std::string& name, const std::string& text) {
        Write("animations/" + name + ".json", text);
    }

    // `controller` is the bare name: "Test" stands for animations/Test.json. The component is
    // dereferenced unchecked, so the scene has to load with its Animator even when the controller
    // file is bad.
    Animator& LoadFigure(const std::string& controller) {
        Scene& s = Load(R"({"objects": [{"name": "Figure", "components": [
            {"class": "Animator", "controller": ")" +
                        controller + R"("}]}]})");
        return *s.Find("Figure")->GetComponent<Animator>();
    }

    // Four frames make half a second, the full length of every clip but Idle.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(kDt);
    }

    std::vector<std::string> Lines() const { return t.logLines(); }
};

// The controller is loaded before the first update, but no clip is current until then and every
// bone is at rest.
TEST_F(AnimatorTest, IdlesFromTheFirstUpdateAndLoops) {
    Animator& a = Figure();
    EXPECT_TRUE(a.loaded());
    EXPECT_EQ(a.currentClip(), "");
    EXPECT_EQ(a.Pose("Head"), BonePose{});

    // The first update both starts the clip and moves it on, so two frames give 0.25 s, not 0.125.
    // That is half-way to the key of 10 at 0.5 s, hence 5.
    Frames(2);
    EXPECT_EQ(a.currentClip(), "Idle");
    EXPECT_FLOAT_EQ(a.clipTime(), 0.25f);
    EXPECT_FLOAT_EQ(a.Pose("Head").euler.x, 5.0f);

    Frames(8);  // 1.25 s in: once round and a quarter
    EXPECT_EQ(a.currentClip(), "Idle");
    EXPECT_FLOAT_EQ(a.clipTime(), 0.25f);
    EXPECT_FLOAT_EQ(a.Pose("Head").euler.x, 5.0f);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AnimatorTest, ATriggerPlaysItsClipOnceFromTheStartThenIdles) {
    Animator& a = Figure();
    Frames(3);
    a.SetTrigger("Swing");
    EXPECT_EQ(a.currentClip(), "Idle") << "requests wait for the next update";

    // The swing covers 100 degrees in four frames, 25 a frame, and the frame that starts it
    // already counts as the first.
    const float armAtFrame[] = {25, 50, 75};
    for (float arm : armAtFrame) {
        Frame(kDt);
        EXPECT_EQ(a.currentClip(), "Swing");
        EXPECT_FLOAT_EQ(a.Pose("RightArm").euler.x, arm);
        EXPECT_EQ(a.Pose("Head"), BonePose{}) << "the swing does not key the head";
    }
    // The clip ends on the frame that reaches its length, so its last key of 100 is never shown
    // here. Idle starts at exactly 0 on that frame, without taking a step of its own.
    Frame(kDt);  // 0.5 s: the swing is over
    EXPECT_EQ(a.currentClip(), "Idle");
    EXPECT_FLOAT_EQ(a.clipTime(), 0.0f);
    EXPECT_EQ(a.Pose("RightArm"), BonePose{});
    // A trigger is used up by playing: further frames stay in Idle instead of swinging again.
    Frames(2);
    EXPECT_EQ(a.currentClip(), "Idle");
}

// The second request arrives at 0.375 s, and the next frame would have ended the swing. The
// restart takes precedence and shows one frame of the new run, 25 degrees.
TEST_F(AnimatorTest, ATriggerDuringItsOwnClipRestartsIt) {
    Animator& a = Figure();
    a.SetTrigger("Swing");
    Frames(3);
    EXPECT_FLOAT_EQ(a.Pose("RightArm").euler.x, 75.0f);
    a.SetTrigger("Swing");
    Frame(kDt);
    EXPECT_EQ(a.currentClip(), "Swing");
    EXPECT_FLOAT_EQ(a.Pose("RightArm").euler.x, 25.0f);
}

TEST_F(AnimatorTest, ABoolPlaysItsClipAndIsClearedWhenItEnds) {
    Animator& a = Figure();
    Frame(kDt);
    EXPECT_FALSE(a.GetBool("Dash"));
    a.SetBool("Dash", true);
    // The parameter reads true at once, although its clip waits for the next update like any other
    // request.
    EXPECT_TRUE(a.GetBool("Dash"));
    for (int i = 1; i <= 3; ++i) {
        Frame(kDt);
        EXPECT_EQ(a.currentClip(), "Dash");
        EXPECT_TRUE(a.GetBool("Dash")) << "frame " << i;
        // The body goes 8 back in four frames, so 2 a frame: -2, -4, -6.
        EXPECT_FLOAT_EQ(a.Pose("Body").offset.z, -2.0f * i);
    }
    Frame(kDt);
    EXPECT_EQ(a.currentClip(), "Idle");
    EXPECT_FALSE(a.GetBool("Dash"));
    // The map lists every parameter the controller declares, so "Roll" is there as false without
    // ever having been set.
    EXPECT_EQ((std::map<std::string, bool, std::less<>>{{"Dash", false}, {"Roll", false}}),
              a.bools());
}

// Unlike a trigger, a bool that is already true does not start its clip over: three frames give
// 0.375 s, where a restart would show 0.125.
TEST_F(AnimatorTest, SettingAPlayingBoolTrueAgainIsIgnored) {
    Animator& a = Figure();
    a.SetBool("Dash", true);
    Frames(2);
    a.SetBool("Dash", true);
    Frame(kDt);
    EXPECT_FLOAT_EQ(a.clipTime(), 0.375f) << "the dash plays on, not from the start";
    EXPECT_TRUE(a.GetBool("Dash"));
}

// The dash is cleared at 0.25 s of its 0.5, so Idle on the next frame comes from the clearing and
// not from the clip running out.
TEST_F(AnimatorTest, ClearingABoolStopsItsClip) {
    Animator& a = Figure();
    a.SetBool("Dash", true);
    Frames(2);
    a.SetBool("Dash", false);
    Frame(kDt);
    EXPECT_EQ(a.currentClip(), "Idle");
    EXPECT_FALSE(a.GetBool("Dash"));
}

// Setting and clearing between two updates leaves no request behind. The swing is not disturbed
// either and simply goes on to its second frame, 0.25 s.
TEST_F(AnimatorTest, ClearingABoolBeforeItsClipStartsCancelsIt) {
    Animator& a = Figure();
    a.SetTrigger("Swing");
    Frame(kDt);
    a.SetBool("Dash", true);
    a.SetBool("Dash", false);
    Frame(kDt);
    EXPECT_EQ(a.currentClip(), "Swing");
    EXPECT_FLOAT_EQ(a.clipTime(), 0.25f);
}

TEST_F(AnimatorTest, WhateverCutsABoolsClipOffClearsTheBool) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*cut)(Animator&);
        const char* clip;
    };
    const Case cases[] = {
        {"a trigger", [](Animator& a) { a.SetTrigger("Swing"); }, "Swing"},
        {"another bool", [](Animator& a) { a.SetBool("Roll", true); }, "Roll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads the scene anew for each case, so no clip or parameter carries over from the one
        // before.
        Animator& a = Figure();
        a.SetBool("Dash", true);
        Frame(kDt);
        // The dash has already played a frame, so this cuts off a running clip; losing out to
        // another request before starting is tested separately.
        c.cut(a);
        Frame(kDt);
        EXPECT_EQ(a.currentClip(), c.clip);
        EXPECT_FALSE(a.GetBool("Dash"));
        EXPECT_FLOAT_EQ(a.clipTime(), kDt);
    }
}

// Here the dash never starts, yet its parameter must still go back to false, or it would claim a
// clip that is not playing.
TEST_F(AnimatorTest, OfRequestsInOneFrameTheLastWinsAndTheLosingBoolIsCleared) {
    Animator& a = Figure();
    Frame(kDt);
    a.SetBool("Dash", true);
    a.SetTrigger("Swing");
    Frame(kDt);
    EXPECT_EQ(a.currentClip(), "Swing");
    EXPECT_FALSE(a.GetBool("Dash"));
}

TEST_F(AnimatorTest, UnknownNamesAreOneLogLineEachAndChangeNothing) {
    Animator& a = Figure();
    a.SetTrigger("Swing");
    Frame(kDt);
    a.SetTrigger("Jump");
    a.SetBool("Fly", true);
    // Names of triggers and of parameters are looked up apart, so a known trigger is still unknown
    // here and does not restart the swing, whose time runs on to 0.25 s.
    a.SetBool("Swing", true);  // a trigger, not a parameter
    Frame(kDt);
    EXPECT_EQ(a.currentClip(), "Swing");
    EXPECT_FLOAT_EQ(a.clipTime(), 0.25f);
    EXPECT_FALSE(a.GetBool("Fly"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"animator Figure: no trigger 'Jump'",
                                                 "animator Figure: no parameter 'Fly'",
                                                 "animator Figure: no parameter 'Swing'"}));
    // Neither setting nor reading an unknown parameter may add it to the map.
    EXPECT_EQ(a.bools().count("Fly"), 0u);
}

// The list keeps names as they were asked for, in order, with repeats and even with the unknown
// "Jump". No frame runs in between, so it does not depend on an update; taking it empties it.
TEST_F(AnimatorTest, TakeTriggersHandsOverEveryTriggerSetSinceTheLastCall) {
    Animator& a = Figure();
    a.SetTrigger("Swing");
    a.SetTrigger("Jump");
    a.SetTrigger("Swing");
    EXPECT_EQ(a.TakeTriggers(), (std::vector<std::string>{"Swing", "Jump", "Swing"}));
    EXPECT_TRUE(a.TakeTriggers().empty());
}

TEST_F(AnimatorTest, ANewClipFadesInFromTheInterruptedPose) {
    Animator& a = Figure("0.25");
    // The fade of 0.25 s lasts two frames, so the one from rest into Idle is long over when the
    // head reaches its peak.
    Frames(4);  // idle, 0.5 s in, head at 10 after its own fade from rest
    ASSERT_FLOAT_EQ(a.Pose("Head").euler.x, 10.0f);
    a.SetTrigger("Swing");
    // The fade starts from the pose as it stood at the interruption. Had Idle kept running
    // underneath, the head would be at 7.5 by now and half of that, 3.75, would show instead of 5.
    // The arm is half of the swing's own 25.
    Frame(kDt);
    // Half-way through the fade, eased: half of each.
    EXPECT_FLOAT_EQ(a.Pose("Head").euler.x, 5.0f);
    EXPECT_FLOAT_EQ(a.Pose("RightArm").euler.x, 12.5f);
    // The fade is complete after its second frame, so only the swing's pose counts: no head turn,
    // and the arm half-way to 100.
    Frame(kDt);
    EXPECT_FLOAT_EQ(a.Pose("Head").euler.x, 0.0f);
    EXPECT_FLOAT_EQ(a.Pose("RightArm").euler.x, 50.0f);
}

TEST_F(AnimatorTest, FadingOutOfAWholeTurnDoesNotTurnTheFigureBack) {
    Animator& a = Figure("0.25");
    a.SetTrigger("Spin");
    // The spin ends on the fourth frame. The frame before showed the body at 270 degrees, but the
    // fade has to leave from the end key's 360, as 270 would put the body visibly off its heading
    // in the check below.
    Frames(4);
    EXPECT_EQ(a.currentClip(), "Idle");
    Frame(kDt);  // mid-fade from the spin's last pose to idle
    const float y = a.Pose("Body").euler.y;
    // 0 and 360 are the same heading, and the remainder accepts either. Blending the plain numbers
    // from 360 to 0 would pass through 180 here, with the figure facing backwards.
    EXPECT_NEAR(std::remainder(y, 360.0f), 0.0f, 1e-3f) << "body turned to " << y;
}

// The dash keys only the body, so the leg moves because the matrix includes the body's pose: two
// frames of four, half of -8.
TEST_F(AnimatorTest, BoneMatrixIsThePoseOnTheFigure) {
    Animator& a = Figure();
    a.SetBool("Dash", true);
    Frames(2);
    const glm::vec3 foot(a.BoneMatrix("LeftLeg") * glm::vec4(2, 0, 0, 1));
    EXPECT_FLOAT_EQ(foot.z, -4.0f);
    EXPECT_FLOAT_EQ(foot.x, 2.0f);
}

TEST_F(AnimatorTest, ABadControllerIsOneLogLineAndTheFigureStaysAtRest) {
    struct Case {
        const char* what;
        const char* file;  // null: no file
        const char* line;
    };
    const Case cases[] = {
        {"missing file", nullptr, "animations/Broken.json: cannot be read"},
        {"corrupt file", "{\"idle\": ", "animations/Broken.json: not valid JSON"},
        {"unknown bone",
         R"({"idle": "I", "clips": {"I": {"length": 1, "loop": true, "bones": {"Tail": {}}}}})",
         "animations/Broken.json: clip 'I': bone 'Tail': unknown bone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file name, so a leftover file has to go or the missing-file case
        // would find it. Removing a file that does not exist is no error.
        std::filesystem::remove(t.assetsDir() / "animations" / "Broken.json");
        if (c.file) WriteController("Broken", c.file);
        // Empties the log before loading, so that the single line counted below belongs to this
        // case.
        t.ClearLog();
        Animator& a = LoadFigure("Broken");
        // Without a controller these requests must stay silent; a line for each unknown name would
        // break the count of one.
        a.SetTrigger("Swing");
        a.SetBool("Dash", true);
        Frames(3);
        EXPECT_FALSE(a.loaded());
        EXPECT_EQ(a.currentClip(), "");
        EXPECT_EQ(a.Pose("RightArm"), BonePose{});
        EXPECT_FALSE(a.GetBool("Dash"));
        ASSERT_EQ(Lines().size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix.
        EXPECT_EQ(Lines()[0].rfind("animator Figure: ", 0), 0u) << Lines()[0];
        EXPECT_NE(Lines()[0].find(c.line), std::string::npos) << Lines()[0];
    }
}

// Two frames run and there is still one line, so the complaint is not repeated with each update.
TEST_F(AnimatorTest, NoControllerIsOneLogLine) {
    Scene& s = Load(R"({"objects": [{"name": "Figure", "components": [{"class": "Animator"}]}]})");
    Frames(2);
    EXPECT_FALSE(s.Find("Figure")->GetComponent<Animator>()->loaded());
    EXPECT_EQ(Lines(), std::vector<std::string>{"animator Figure: no controller set"});
}

}  // namespace
}  // namespace dl
