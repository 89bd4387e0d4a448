// The figure's animations as the build ships them (animations/Figure.json
// from animgen): every move the app names exists, is a one-shot of a
// sensible length that leaves and returns to rest, and no two look alike;
// the animator plays them on a real scene; and animgen writes the same
// bytes every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Files.h"
#include "tests/support/GeneratorRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace dl {
namespace {

namespace fs = std::filesystem;

// Built from the DL_TEST_ASSETS macro, so these tests read the clips in the built assets folder
// rather than a scratch copy.
const fs::path kFigureFile = fs::path(DL_TEST_ASSETS) / "animations" / "Figure.json";

// The number is padded to two digits, so 3 gives "Attack_03" and alphabetical order is also number
// order. A name longer than 31 characters would be cut.
std::string Numbered(const char* stem, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d", stem, n);
    return name;
}

std::vector<std::string> AttackNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 18; ++i) names.push_back(Numbered("Attack", i));
    return names;
}

// The moves the animation list offers, each a clip and a parameter.
std::vector<std::string> MoveNames() {
    // 18 attacks and the 21 names below make 39 moves, the number the parameter count is checked
    // against.
    std::vector<std::string> names = AttackNames();
    for (const char* n : {"Combo_01",       "Combo_02",        "Damage_01",       "Damage_02",
                          "Damage_Left_01", "Damage_Left_02",  "Damage_Right_01", "Damage_Right_02",
                          "Dash",           "Dead_01",         "Dead_02",         "Dead_03",
                          "Dead_04",        "Rolling_Back_01", "Rolling_Back_02", "Rolling_Front",
                          "Rolling_Left",   "Rolling_Right",   "Step_Back",       "Step_Left",
                          "Step_Right"}) {
        names.push_back(n);
    }
    return names;
}

const AnimatorController& Figure() {
    // Loaded once, on the first call, and shared by the tests. A load error is reported in the
    // test that called first; later calls get the same empty controller. ASSERT macros can't be
    // used here because the lambda returns a value.
    static const AnimatorController controller = [] {
        auto c = LoadAnimatorController(kFigureFile);
        if (!c) ADD_FAILURE() << c.error().message;
        return c ? std::move(c.value()) : AnimatorController{};
    }();
    return controller;
}

// The shortest turn between two angles, at most 180 degrees: 350 and 10 differ by 340, whose
// remainder is -20, so they are 20 apart. Full turns count as no difference.
float AngleApart(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

// How far two poses are apart: the larger of the biggest angle and the
// biggest offset between them (degrees and pixels weigh alike).
float Apart(const BonePose& a, const BonePose& b) {
    float d = 0;
    for (int i = 0; i < 3; ++i) {
        d = std::max(d, AngleApart(a.euler[i], b.euler[i]));
        d = std::max(d, std::fabs(a.offset[i] - b.offset[i]));
    }
    return d;
}

TEST(FigureClips, HasTheIdleLoopEveryMoveAndTheAttackTriggers) {
    const AnimatorController& c = Figure();
    ASSERT_NE(c.Find(c.idle), nullptr);
    EXPECT_EQ(c.idle, "Idle");
    EXPECT_TRUE(c.Find("Idle")->loop);
    EXPECT_GT(c.blend, 0.0f);
    // The 39 moves and Idle.
    EXPECT_EQ(c.clips.size(), 40u);

    for (const std::string& name : MoveNames()) {
        SCOPED_TRACE(name);
        const AnimationClip* clip = c.Find(name);
        // Ends the test here, since the lines below dereference the clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->loop);
        EXPECT_GE(clip->length, 0.5f);
        EXPECT_LE(clip->length, 1.5f);
        auto parameter = c.bools.find(name);
        ASSERT_NE(parameter, c.bools.end());
        EXPECT_EQ(parameter->second, name);
    }
    // Each move was found above, so an equal count means there is no parameter besides the moves.
    EXPECT_EQ(c.bools.size(), 39u);

    std::vector<std::string> triggers;
    for (const auto& [name, clip] : c.triggers) {
        EXPECT_EQ(clip, name);
        triggers.push_back(name);
    }
    // Compares order as well as names: iterating the triggers has to yield Attack_01 to Attack_18
    // in sequence.
    EXPECT_EQ(triggers, AttackNames());
}

TEST(FigureClips, EveryMoveLeavesRestAndComesBackToIt) {
    for (const std::string& name : MoveNames()) {
        const AnimationClip& clip = *Figure().Find(name);
        // Taken over all bones, so one bone that travels far enough is enough for the move.
        float furthest = 0;
        for (std::string_view bone : FIGURE_BONES) {
            SCOPED_TRACE(name + " " + std::string(bone));
            // A default BonePose stands for rest.
            EXPECT_LT(Apart(clip.Sample(bone, 0), {}), 0.01f);
            EXPECT_LT(Apart(clip.Sample(bone, clip.length), {}), 0.01f);
            for (int i = 0; i <= 20; ++i) {
                // The float length is multiplied first, so i / 20 is never an integer division: a
                // 1 s clip is sampled every 0.05 s.
                furthest = std::max(furthest, Apart(clip.Sample(bone, clip.length * i / 20), {}));
            }
        }
        EXPECT_GT(furthest, 20.0f) << name << " barely moves";
    }
}

TEST(FigureClips, NoTwoMovesLookAlike) {
    // Each move sampled at the same fractions of its length, every bone.
    const std::vector<std::string> names = MoveNames();
    std::vector<std::vector<BonePose>> tracks;
    for (const std::string& name : names) {
        const AnimationClip& clip = *Figure().Find(name);
        std::vector<BonePose> poses;
        // Time is the outer loop and bone the inner one for every clip, so equal indices in two
        // tracks mean the same bone at the same fraction. Clips that differ only in speed
        // therefore count as alike.
        for (int i = 0; i <= 16; ++i) {
            for (std::string_view bone : FIGURE_BONES)
                poses.push_back(clip.Sample(bone, clip.length * i / 16));
        }
        tracks.push_back(std::move(poses));
    }
    for (std::size_t a = 0; a < names.size(); ++a) {
        for (std::size_t b = a + 1; b < names.size(); ++b) {
            // One bone at one sampled moment is enough to tell two moves apart.
            float apart = 0;
            for (std::size_t i = 0; i < tracks[a].size(); ++i)
                apart = std::max(apart, Apart(tracks[a][i], tracks[b][i]));
            EXPECT_GT(apart, 15.0f) << names[a] << " and " << names[b] << " look alike";
        }
    }
}

TEST(FigureClips, RightAndLeftMovesMirrorEachOther) {
    // `side`: which way the right-hand move carries the figure along x. Its
    // right is -x; a blow from the right knocks it the other way.
    struct Pair {
        const char* right;
        const char* left;
        float side;
    };
    const Pair pairs[] = {{"Step_Right", "Step_Left", -1},
                          {"Rolling_Right", "Rolling_Left", -1},
                          {"Damage_Right_01", "Damage_Left_01", 1},
                          {"Damage_Right_02", "Damage_Left_02", 1}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.right);
        const AnimationClip& r = *Figure().Find(p.right);
        const AnimationClip& l = *Figure().Find(p.left);
        float reach = 0;
        for (float t = 0; t <= r.length; t += 0.05f) {
            const BonePose body = r.Sample("Body", t);
            // Sampled at the same second, not the same fraction, so the two sides must also keep
            // the same pace.
            const BonePose mirror = l.Sample("Body", t);
            EXPECT_NEAR(body.offset.x, -mirror.offset.x, 1e-3f) << t;
            EXPECT_NEAR(body.euler.z, -mirror.euler.z, 1e-3f) << t;
            // Multiplying by side makes the expected direction positive: an offset of -3 with side
            // -1 counts as 3.
            reach = std::max(reach, body.offset.x * p.side);
        }
        // Two clips that never move would pass the mirror checks; this rules them out.
        EXPECT_GT(reach, 1.0f);
    }
}

TEST(FigureClips, TheAnimatorPlaysEveryMoveOnARealScene) {
    testkit::TestEngine t;
    ASSERT_TRUE(t.LoadSceneJson("Anim", R"({"objects": [{"name": "Figure", "components": [
        {"class": "Animator", "controller": "Figure"}]}]})"));
    Animator& a = *t.scene().Find("Figure")->GetComponent<Animator>();
    ASSERT_TRUE(a.loaded());
    t.RunFrame();
    EXPECT_EQ(a.currentClip(), "Idle");

    const float dt = 1.0f / 60.0f;
    for (const std::string& name : MoveNames()) {
        SCOPED_TRACE(name);
        const bool trigger = name.starts_with("Attack");
        if (trigger) {
            a.SetTrigger(name);
        } else {
            a.SetBool(name, true);
        }
        // The parameter set above is acted on by this frame, so the clip is checked only after it.
        t.RunFrame();
        EXPECT_EQ(a.currentClip(), name);
        // The division is cut to whole frames, and two more carry the clip past its end: a 1 s
        // clip gets about 62.
        const int frames = static_cast<int>(Figure().Find(name)->length / dt) + 2;
        for (int i = 0; i < frames; ++i) t.RunFrame(dt);
        EXPECT_EQ(a.currentClip(), "Idle");
        // The test never clears the bool itself; it has to be false again once the clip has ended,
        // or it would still be set when the next move starts.
        EXPECT_FALSE(a.GetBool(name));
    }
    // front() is evaluated only when the check fails, so an empty log is never indexed.
    EXPECT_TRUE(t.logLines().empty()) << t.logLines().front();
}

TEST(FigureClips, AnimgenWritesTheSameFileEveryTime) {
    // Two separate folders, so the second run can't overwrite the first one's output before they
    // are compared.
    testkit::TempDir first("dl-animgen"), second("dl-animgen");
    ASSERT_EQ(testkit::RunGenerator("animgen", first.path()), 0)
        << testkit::GeneratorPath("animgen");
    ASSERT_EQ(testkit::RunGenerator("animgen", second.path()), 0);
    testkit::ExpectSameAsShipped(first.path(), second.path(), "animations/Figure.json");
}

}  // namespace
}  // namespace dl
