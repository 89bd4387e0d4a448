// Clip data: sampling between keys, the controller file's format and its
// faults, the text animgen writes, and the figure-space meaning of a pose.

#include "platform/AnimationClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/support/TempDir.h"

namespace dl {
namespace {

// Checks clip data from three sides: sampling of hand-built clips, the matrix a pose gives a bone
// in figure space, and the JSON controller file as it is parsed, written and loaded from disk. The
// sampling and writing tests build clips with keys on the "Head" bone's euler channel alone, which
// leaves its offset and the other bones without keys. The parsing tests look for a fragment of the
// error message in the result. The writing tests send the serialised text back through the parser,
// so a change to either side has to keep the two in step.
AnimationClip ClipWithHeadKeys(std::vector<Keyframe> keys, Curve curve, bool loop = false,
                               float length = 1.0f) {
    AnimationClip clip;
    clip.length = length;
    clip.loop = loop;
    clip.curve = curve;
    clip.bones["Head"].euler = std::move(keys);
    return clip;
}

// Reads the x angle alone, which is why most keys here carry their value in x and zeros elsewhere.
float HeadX(const AnimationClip& clip, float t) { return clip.Sample("Head", t).euler.x; }

TEST(ClipSampling, LinearAndSmoothCurvesMeetTheKeysAndDifferBetweenThem) {
    const std::vector<Keyframe> keys{{0, {0, 0, 0}}, {1, {10, 0, 0}}};
    const AnimationClip linear = ClipWithHeadKeys(keys, Curve::Linear);
    const AnimationClip smooth = ClipWithHeadKeys(keys, Curve::Smooth);
    EXPECT_FLOAT_EQ(HeadX(linear, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(HeadX(linear, 0.5f), 5.0f);
    // Eased: slow from the first key, 3u^2 - 2u^3 of the way at u = 0.25.
    EXPECT_FLOAT_EQ(HeadX(smooth, 0.25f), 1.5625f);
    // At u = 0.5 the eased share is 0.75 - 0.25 = 0.5, the same as linear, so only the sample at
    // 0.25 tells the two curves apart.
    EXPECT_FLOAT_EQ(HeadX(smooth, 0.5f), 5.0f);
    // Both curves must hit the keys themselves. Time 1.0 is also the clip's length, and without
    // looping it gives the last key rather than wrapping to the first.
    for (const AnimationClip* clip : {&linear, &smooth}) {
        EXPECT_FLOAT_EQ(HeadX(*clip, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(HeadX(*clip, 1.0f), 10.0f);
    }
}

// The first key comes after the clip's start and the last before its end, so holding is checked
// inside the clip (0.0 and 0.9) as well as outside it (-3 and 7). Nothing is extrapolated from the
// slope between the keys.
TEST(ClipSampling, HoldsTheEndKeysOutsideThemWhenNotLooping) {
    const AnimationClip clip =
        ClipWithHeadKeys({{0.2f, {4, 0, 0}}, {0.8f, {8, 0, 0}}}, Curve::Linear);
    EXPECT_FLOAT_EQ(HeadX(clip, 0.0f), 4.0f);
    EXPECT_FLOAT_EQ(HeadX(clip, -3.0f), 4.0f);
    EXPECT_FLOAT_EQ(HeadX(clip, 0.9f), 8.0f);
    EXPECT_FLOAT_EQ(HeadX(clip, 7.0f), 8.0f);
}

// Time is taken modulo the length of 1 s: 3.25 becomes 0.25, half-way up to 10. A negative time
// has to wrap upwards, -0.25 to 0.75; a remainder that kept its sign would fall before the first
// key and give 0 instead of 5.
TEST(ClipSampling, LoopingClipsWrapTimeBothWays) {
    const AnimationClip clip =
        ClipWithHeadKeys({{0, {0, 0, 0}}, {0.5f, {10, 0, 0}}, {1, {0, 0, 0}}}, Curve::Linear, true);
    EXPECT_FLOAT_EQ(HeadX(clip, 1.25f), HeadX(clip, 0.25f));
    EXPECT_FLOAT_EQ(HeadX(clip, 3.25f), 5.0f);
    EXPECT_FLOAT_EQ(HeadX(clip, -0.25f), 5.0f);  // 0.75 into the loop
}

// Two keys at 0.5 make a step. The earlier of them answers for exactly 0.5, and from just after it
// the span between the second one and the key at 1 applies, 10 at both ends. Interpolating over
// the zero-length span between the pair would divide by zero.
TEST(ClipSampling, KeysSharingATimeJumpRightAfterIt) {
    const AnimationClip clip = ClipWithHeadKeys(
        {{0, {0, 0, 0}}, {0.5f, {0, 0, 0}}, {0.5f, {10, 0, 0}}, {1, {10, 0, 0}}}, Curve::Linear);
    EXPECT_FLOAT_EQ(HeadX(clip, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(HeadX(clip, 0.501f), 10.0f);
}

// A bone with keys in one channel only, a bone of the figure without keys and a name the figure
// does not have all give rest values, so a caller can sample without asking first what the clip
// holds.
TEST(ClipSampling, BonesAndChannelsWithoutKeysAreAtRest) {
    const AnimationClip clip = ClipWithHeadKeys({{0, {5, 6, 7}}}, Curve::Linear);
    EXPECT_EQ(clip.Sample("Head", 0.5f).offset, glm::vec3(0.0f));
    EXPECT_EQ(clip.Sample("LeftLeg", 0.5f), BonePose{});
    EXPECT_EQ(clip.Sample("Tail", 0.5f), BonePose{});
}

// ---- The figure's axes, as Animator.h and AnimationClip.h promise ----

glm::vec3 Moved(std::string_view bone, BonePose pose, BonePose body, glm::vec3 restPoint) {
    // The w of 1 makes the matrix's translation count; with 0 the joints and offsets would drop
    // out and only the turn would remain.
    return glm::vec3(BonePoseMatrix(bone, pose, body) * glm::vec4(restPoint, 1.0f));
}

// Turns by 90 degrees go through float sines and cosines that are not exactly 0 and 1, so the
// points are compared within a small tolerance instead of exactly.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(FigureSpace, PosesTurnEachBoneAboutItsJointWithTheDocumentedSenses) {
    struct Case {
        const char* what;
        const char* bone;
        BonePose pose;
        // The Body rows give the same pose here as in `pose`, and the expected point holds that
        // turn once. (0, 32, 0) is 20 above the hips at y = 12, and one turn of 90 about x brings
        // it to (0, 12, 20); applying it twice would end at (0, -8, 0).
        BonePose body;
        // A point in the unposed figure, straight above, below or in front of the joint, so that a
        // quarter turn lands on whole numbers. For the head, 8 above the neck at y = 24 becomes 8
        // behind it: (0, 24, 8).
        glm::vec3 rest;
        glm::vec3 expected;
    };
    const Case cases[] = {
        // The right hand hangs 12 pixels below the right shoulder (-5, 22).
        {"+x raises a hanging arm forward (-z)",
         "RightArm",
         {{90, 0, 0}, {}},
         {},
         {-5, 10, 0},
         {-5, 22, -12}},
        {"-z swings the right arm out to the figure's right (-x)",
         "RightArm",
         {{0, 0, -90}, {}},
         {},
         {-5, 10, 0},
         {-17, 22, 0}},
        {"+z swings the left arm out to the figure's left (+x)",
         "LeftArm",
         {{0, 0, 90}, {}},
         {},
         {5, 10, 0},
         {17, 22, 0}},
        {"+x kicks a leg forward", "RightLeg", {{90, 0, 0}, {}}, {}, {-2, 0, 0}, {-2, 12, -12}},
        {"+x tips the head back about the neck",
         "Head",
         {{90, 0, 0}, {}},
         {},
         {0, 32, 0},
         {0, 24, 8}},
        {"a bone's offset moves it alone", "Head", {{}, {1, 2, 3}}, {}, {0, 32, 0}, {1, 34, 3}},
        {"+x on the body leans the figure back about the hips",
         "Body",
         {{90, 0, 0}, {}},
         {{90, 0, 0}, {}},
         {0, 32, 0},
         {0, 12, 20}},
        {"+y on the body turns the figure to its right",
         "Body",
         {{0, 90, 0}, {}},
         {{0, 90, 0}, {}},
         {0, 12, -5},
         {-5, 12, 0}},
        {"+z on the body leans it to its right",
         "Body",
         {{0, 0, 90}, {}},
         {{0, 0, 90}, {}},
         {0, 32, 0},
         {-20, 12, 0}},
        {"the body's offset carries every bone",
         "LeftLeg",
         {},
         {{}, {0, 0, -4}},
         {2, 0, 0},
         {2, 0, -4}},
        {"limbs follow the body's turn", "Head", {}, {{90, 0, 0}, {}}, {0, 32, 0}, {0, 12, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(Moved(c.bone, c.pose, c.body, c.rest), c.expected);
    }
}

// An unknown name is not an error: its index is -1 and its joint is the origin. With its own pose
// at rest only the body moves it, here by 3 in y, from (1, 1, 1) to (1, 4, 1).
TEST(FigureSpace, UnknownBonesHaveNoJointAndFollowTheBody) {
    EXPECT_EQ(FigureBoneIndex("Tail"), -1);
    EXPECT_EQ(BoneJoint("Tail"), glm::vec3(0.0f));
    const BonePose body{{}, {0, 3, 0}};
    ExpectNear(Moved("Tail", {}, body, {1, 1, 1}), {1, 4, 1});
}

// ---- The controller file ----

constexpr const char* kMinimal = R"({
  "idle": "Idle",
  "clips": {"Idle": {"length": 1, "loop": true}, "Hit": {"length": 0.5}}
})";

// "Hit" gives nothing but its length, so what is read from it is the parser's default. "Idle" has
// to state its loop, since an idle clip that does not loop is refused.
TEST(ControllerFile, DefaultsWhatAMinimalFileLeavesOut) {
    auto c = ParseAnimatorController(kMinimal);
    // Stops the test here on failure, because the lines below read the parsed value.
    ASSERT_TRUE(c) << c.error().message;
    EXPECT_EQ(c->idle, "Idle");
    EXPECT_EQ(c->blend, 0.0f);
    ASSERT_NE(c->Find("Hit"), nullptr);
    EXPECT_FALSE(c->Find("Hit")->loop);
    EXPECT_EQ(c->Find("Hit")->curve, Curve::Smooth);
    EXPECT_TRUE(c->Find("Hit")->bones.empty());
    EXPECT_TRUE(c->triggers.empty());
    EXPECT_TRUE(c->bools.empty());
    EXPECT_EQ(c->Find("Miss"), nullptr);
}

// A file with one clip "A" (1 s) around `clipBody` and the rest as given.
std::string WithClip(const std::string& clipBody, const std::string& rest = "") {
    // `clipBody` lands right behind the length of "A" and `rest` behind the closed clips object,
    // so each must be empty or start with a comma. With `, "loop": "yes"` the clip reads
    // {"length": 1, "loop": "yes"}.
    return R"({"idle": "Idle", "clips": {"Idle": {"length": 1, "loop": true}, "A": {"length": 1)" +
           clipBody + "}}" + rest + "}";
}

TEST(ControllerFile, EveryFaultIsOneErrorSayingWhereAndWhat) {
    struct Case {
        std::string text;
        // A fragment of the message, not the whole of it. Most fragments start with the path to
        // the fault, from the clip through the bone and the channel to the key.
        std::string message;
    };
    // Faults in a key come in three kinds: a wrong shape (three entries, or text among four), a
    // time outside 0 to the clip's 1 s (1.5 and -0.1), and a time earlier than the key before it.
    // Equal times are no fault, as sampling gives them a meaning.
    const Case cases[] = {
        {"{ nope", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"idle": "Idle"})", "needs an object of clips"},
        {R"({"clips": {"Idle": {"length": 1, "loop": true}}})", "needs the name of an idle clip"},
        {R"({"idle": "Rest", "clips": {"Idle": {"length": 1, "loop": true}}})",
         "idle: no clip 'Rest'"},
        {R"({"idle": "Idle", "clips": {"Idle": {"length": 1}}})",
         "idle: clip 'Idle' does not loop"},
        {R"({"idle": "Idle", "clips": {"Idle": {"length": 0, "loop": true}}})",
         "clip 'Idle': needs a positive length"},
        {WithClip(R"(, "loop": "yes")"), "clip 'A': loop must be true or false"},
        {WithClip(R"(, "curve": "bouncy")"),
         R"(clip 'A': curve must be "linear" or "smooth", got "bouncy")"},
        {WithClip(R"(, "bones": [])"), "clip 'A': bones must be an object"},
        {WithClip(R"(, "bones": {"Tail": {}})"), "clip 'A': bone 'Tail': unknown bone"},
        {WithClip(R"(, "bones": {"Head": {"scale": []}})"),
         "clip 'A': bone 'Head': unknown channel 'scale'"},
        {WithClip(R"(, "bones": {"Head": {"euler": [[0, 1, 2]]}})"),
         "clip 'A': bone 'Head': euler: expected [t, x, y, z], got [0,1,2]"},
        {WithClip(R"(, "bones": {"Head": {"euler": [[0, 1, 2, "3"]]}})"),
         "clip 'A': bone 'Head': euler: expected [t, x, y, z]"},
        {WithClip(R"(, "bones": {"Head": {"offset": [[1.5, 0, 0, 0]]}})"),
         "clip 'A': bone 'Head': offset: key at 1.5 s lies outside the clip"},
        {WithClip(R"(, "bones": {"Head": {"offset": [[-0.1, 0, 0, 0]]}})"),
         "lies outside the clip"},
        {WithClip(R"(, "bones": {"Head": {"euler": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}})"),
         "clip 'A': bone 'Head': euler: key at 0.2 s comes after a later one"},
        {WithClip("", R"(, "triggers": {"Go": "Missing"})"),
         R"(triggers: 'Go': no clip "Missing")"},
        {WithClip("", R"(, "bools": {"Go": 3})"), "bools: 'Go': expected a clip name"},
        {WithClip("", R"(, "bools": [])"), "bools: expected an object"},
        {WithClip("", R"(, "blend": -1)"), "blend must be a number of seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseAnimatorController(c.text);
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().message.find(c.message), std::string::npos)
            << parsed.error().message;
    }
}

// The comparison is exact, so each float has to survive the trip through text bit for bit. Values
// such as 1.1 and -3.3 have no exact binary form and would show any rounding on the way.
TEST(ControllerFile, ReadsBackExactlyWhatItWrites) {
    AnimatorController c;
    c.idle = "Idle";
    c.blend = 0.15f;
    c.clips["Idle"] =
        ClipWithHeadKeys({{0, {0, 0, 0}}, {1.1f, {-3.3f, 0.1f, 7}}}, Curve::Smooth, true, 2.2f);
    AnimationClip spin;
    spin.length = 0.7f;
    spin.curve = Curve::Linear;
    // The last key sits exactly at the clip's length. If the two 0.7 values came back different,
    // the key could lie past the end and the parser would refuse the file.
    spin.bones["Body"].euler = {{0, {0, 0, 0}}, {0.7f, {0, -360, 0}}};
    spin.bones["Body"].offset = {{0.35f, {0.01f, -2.5f, 1e-3f}}};
    c.clips["Spin"] = spin;
    c.triggers["Go"] = "Spin";
    c.bools["Spin"] = "Spin";

    const std::string text = SerializeAnimatorController(c);
    auto back = ParseAnimatorController(text);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_TRUE(back.value() == c);
    // Floats are written as the short decimals they were typed as.
    EXPECT_NE(text.find("0.15"), std::string::npos);
    // Widened to double, 0.15f is 0.150000006 and 0.7f is 0.69999999. These two searches catch a
    // writer that prints the double's digits instead of the float's.
    EXPECT_EQ(text.find("0.1500"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.6999"), std::string::npos) << text;
}

// Nine significant digits are enough to tell any two floats apart, but most need fewer, and the
// text must stop as soon as it reads back as the same float. A whole number still keeps its ".0".
TEST(ControllerFile, WritesEachFloatAsTheShortestDecimalThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0.0"},
        {-2.5f, "-2.5"},
        {0.15f, "0.15"},
        {1e-3f, "0.001"},
        {1.0f / 3.0f, "0.33333334"},
        {std::nextafter(1.0f, 2.0f), "1.0000001"},  // the float after 1
        {std::nextafter(-360.0f, 0.0f), "-359.99997"},
        {0.100000024f, "0.100000024"},  // one that takes all nine digits
        {12345678.0f, "12345678.0"},
        {1e30f, "1e+30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AnimatorController controller;
        controller.idle = "Idle";
        // The clip loops because the text is parsed again below, and the parser accepts only a
        // looping clip as idle.
        controller.clips["Idle"] = ClipWithHeadKeys({{0, {c.value, 0, 0}}}, Curve::Linear, true);
        const std::string text = SerializeAnimatorController(controller);
        // Searches for the whole key, as in [[0.0,0.15,0.0,0.0]], so that the comma after the
        // value proves no further digits follow. It also fixes the layout: no spaces within a key.
        EXPECT_NE(text.find(std::string("[[0.0,") + c.text + ",0.0,0.0]]"), std::string::npos) << text;
        auto back = ParseAnimatorController(text);
        ASSERT_TRUE(back) << back.error().message;
        // Exact equality on purpose: a tolerance would hide a value that came back as the
        // neighbouring float.
        EXPECT_EQ(back->clips.at("Idle").bones.at("Head").euler.at(0).value.x, c.value);
    }
}

// The loader puts the file's path and a colon before the message, whether the file could not be
// read or its content was refused. Both messages are compared in full.
TEST(ControllerFile, LoadingNamesTheFileInEveryError) {
    testkit::TempDir dir("dl-anim");
    auto missing = LoadAnimatorController(dir / "Nope.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, (dir / "Nope.json").string() + ": cannot be read");

    // This text has two faults, an idle that is no string and no clips at all. The clips are the
    // one reported, so they are looked at before the idle name.
    testkit::WriteTextFile(dir / "Bad.json", R"({"idle": 1})");
    auto bad = LoadAnimatorController(dir / "Bad.json");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message, (dir / "Bad.json").string() + ": needs an object of clips");

    testkit::WriteTextFile(dir / "Good.json", kMinimal);
    EXPECT_TRUE(LoadAnimatorController(dir / "Good.json"));
}

}  // namespace
}  // namespace dl
