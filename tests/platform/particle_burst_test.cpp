// ParticleBurst: spawns on creation around its object, flies, falls, fades
// and shrinks, empties its list when its lifetime is up while its object
// stays, and repeats exactly under the same seed.

#include "platform/ParticleBurst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/support/TestEngine.h"

namespace dl {
namespace {

// An eighth of a second is exact in binary, so sums such as 4 * 0.125 = 0.5 meet a lifetime
// without rounding error.
constexpr float kDt = 0.125f;

// Loads a scene with the burst on "Holder/Burst", Holder at (1, 2, 3).
ParticleBurst& PlaceBurst(testkit::TestEngine& t, const std::string& fields) {
    // The fields are pasted straight after the class name, so a non-empty string must begin with a
    // comma. The burst's world position is (1, 2, 3) + (0, 1, 0) = (1, 3, 3), the origin used in
    // the tests below.
    const auto st = t.LoadSceneJson("Burst", R"({"objects": [{"name": "Holder", "position": [1, 2, 3], "children": [
        {"name": "Burst", "position": [0, 1, 0], "components": [{"class": "ParticleBurst")" +
                                                     fields + "}]}]}]}");
    // EXPECT and not ASSERT, because an ASSERT needs a function that returns void.
    EXPECT_TRUE(st) << (st ? "" : st.error().message);
    return *t.object("Holder/Burst").GetComponent<ParticleBurst>();
}

class BurstTest : public ::testing::Test {
protected:
    void Frame(float dt) { t.RunFrame(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(kDt);
    }
    ParticleBurst& Burst(const std::string& fields) { return PlaceBurst(t, fields); }

    testkit::TestEngine t{{.builtAssets = false}};
};

TEST_F(BurstTest, SpawnsItsCountAtItsObjectsWorldPositionWhenCreated) {
    ParticleBurst& b = Burst(R"(, "count": 12, "size": 0.2, "color": [1, 0.5, 0, 1])");
    ASSERT_EQ(b.particles().size(), 12u);
    for (const auto& p : b.particles()) {
        // No frame has run yet, so the speed has moved nothing and exact equality holds.
        EXPECT_EQ(p.position, glm::vec3(1, 3, 3));
        EXPECT_FLOAT_EQ(p.size, 0.2f);
        EXPECT_EQ(p.color, (Color{1, 0.5f, 0, 1}));
    }
}

TEST_F(BurstTest, ARadiusSpawnsThemOnASphereAroundTheObjectFlyingOutward) {
    ParticleBurst& b = Burst(R"(, "count": 50, "radius": 0.5, "speed": 2, "gravity": 0)");
    const glm::vec3 origin(1, 3, 3);
    std::vector<glm::vec3> born;
    for (const auto& p : b.particles()) {
        EXPECT_NEAR(glm::length(p.position - origin), 0.5f, 1e-4f);
        born.push_back(p.position - origin);
    }
    Frame(kDt);
    // Index i must mean the same particle before and after the frame, so this relies on the list
    // keeping its order.
    for (std::size_t i = 0; i < born.size(); ++i) {
        const glm::vec3 now = b.particles()[i].position - origin;
        // Half of speed 2 over one step is 1 * 0.125, so each particle must be at least 0.625 from
        // the origin, less the tolerance.
        EXPECT_GT(glm::length(now), 0.5f + 1.0f * kDt - 1e-3f) << "outward, at half the speed or more";
        EXPECT_GT(glm::dot(glm::normalize(now), glm::normalize(born[i])), 0.9999f) << "straight out";
    }
}

TEST_F(BurstTest, ParticlesFlyOutEveryWayAtBetweenHalfAndAllOfTheSpeed) {
    ParticleBurst& b = Burst(R"(, "count": 200, "speed": 4, "gravity": 0)");
    Frame(kDt);
    const glm::vec3 origin(1, 3, 3);
    glm::vec3 sum(0.0f);
    std::set<int> octants;
    for (const auto& p : b.particles()) {
        const glm::vec3 d = p.position - origin;
        const float speed = glm::length(d) / kDt;
        EXPECT_GE(speed, 2.0f - 1e-3f);
        EXPECT_LE(speed, 4.0f + 1e-3f);
        // Adds unit directions, so fast particles weigh no more than slow ones; an even spread
        // nearly cancels out.
        sum += d / glm::length(d);
        // The three signs form a number from 0 to 7, one for each octant.
        octants.insert((d.x > 0) + 2 * (d.y > 0) + 4 * (d.z > 0));
    }
    EXPECT_EQ(octants.size(), 8u) << "not spread over the sphere";
    EXPECT_LT(glm::length(sum) / 200, 0.2f) << "lopsided";
}

TEST_F(BurstTest, GravityPullsThemDownFrameByFrame) {
    ParticleBurst& b = Burst(R"(, "count": 3, "speed": 0, "gravity": 10)");
    Frame(kDt);
    Frame(kDt);
    // The velocity changes before the position does. In the other order the first frame would move
    // nothing and the fall would be 0.15625 instead of 0.46875.
    for (const auto& p : b.particles()) {
        // Velocity after each frame, then the step: -1.25 * 0.125 - 2.5 * 0.125.
        EXPECT_FLOAT_EQ(p.position.y, 3 - 0.46875f);
        EXPECT_FLOAT_EQ(p.position.x, 1);
    }
}

TEST_F(BurstTest, MovingTheObjectCarriesTheBurst) {
    ParticleBurst& b = Burst(R"(, "count": 2, "speed": 0, "gravity": 0)");
    // The new local position replaces (0, 1, 0), which gives (1, 2, 13) in the world. Particles
    // already in flight follow the object instead of staying where they were born.
    b.gameObject().transform().SetLocalPosition({0, 0, 10});
    Frame(kDt);
    for (const auto& p : b.particles()) EXPECT_EQ(p.position, glm::vec3(1, 2, 13));
}

TEST_F(BurstTest, ParticlesShrinkAndFadeAwayOverTheLifetime) {
    ParticleBurst& b =
        Burst(R"(, "count": 4, "lifetime": 1, "size": 0.4, "color": [0.2, 0.4, 0.6, 0.8])");
    // Four steps make 0.5, half the lifetime: size goes from 0.4 to 0.2 and alpha from 0.8 to 0.4,
    // while the other colour channels keep their values.
    Frames(4);
    for (const auto& p : b.particles()) {
        EXPECT_FLOAT_EQ(p.size, 0.2f);
        EXPECT_FLOAT_EQ(p.color.a, 0.4f);
        EXPECT_FLOAT_EQ(p.color.r, 0.2f);
        EXPECT_FLOAT_EQ(p.color.b, 0.6f);
    }
    EXPECT_FLOAT_EQ(b.age(), 0.5f);
}

// The particles go when their lifetime is up; the object stays for
// whoever placed it to destroy.
TEST_F(BurstTest, ParticlesGoWhenTheLifetimeIsUpAndTheObjectStays) {
    ParticleBurst& b = Burst(R"(, "count": 5, "lifetime": 0.5)");
    Scene& s = t.scene();
    // Three steps reach 0.375, short of 0.5. The fourth lands exactly on the lifetime, and
    // reaching it already counts as spent.
    Frames(3);
    EXPECT_EQ(b.particles().size(), 5u);
    EXPECT_FALSE(b.spent());
    Frame(kDt);
    EXPECT_TRUE(b.particles().empty());
    EXPECT_TRUE(b.spent());
    Frames(40);
    EXPECT_EQ(s.Find("Holder/Burst"), &b.gameObject());
    EXPECT_TRUE(b.particles().empty());
    s.Destroy(b.gameObject());
    Frame(kDt);
    EXPECT_EQ(s.Find("Holder/Burst"), nullptr);
    EXPECT_NE(s.Find("Holder"), nullptr);
}

TEST_F(BurstTest, CountsOutsideTheRangeAreClamped) {
    // A negative count becomes zero and a huge one becomes MAX_COUNT, so a wrong number in a scene
    // cannot ask for unlimited memory.
    EXPECT_TRUE(Burst(R"(, "count": -3)").particles().empty());
    EXPECT_EQ(Burst(R"(, "count": 100000000)").particles().size(),
              static_cast<std::size_t>(ParticleBurst::MAX_COUNT));
}

TEST_F(BurstTest, TheSameSeedFliesTheSameWayAnotherSeedDoesNot) {
    auto flight = [](std::uint64_t seed) {
        // Each flight has its own engine, so the second run with seed 7 does not continue the
        // random sequence of the first.
        testkit::TestEngine t({.builtAssets = false, .seed = seed});
        ParticleBurst& b = PlaceBurst(t, R"(, "count": 16)");
        // Without a radius all particles are born at one point whatever the seed, so a frame must
        // pass before flights can differ.
        t.RunFrame(kDt);
        std::vector<glm::vec3> at;
        for (const auto& p : b.particles()) at.push_back(p.position);
        return at;
    };
    const auto first = flight(7);
    EXPECT_EQ(flight(7), first);
    EXPECT_NE(flight(8), first);
}

// The prefab the app places when the sword changes: a burst that is spent
// well within the two seconds before the controller destroys it.
TEST(SwordBurst, ThePrefabBurstsAndIsSpentWithinTwoSeconds) {
    // Default options here, unlike the fixture, since the prefab is not written by the test
    // itself.
    testkit::TestEngine t;
    ASSERT_TRUE(t.LoadEmptyScene());
    auto placed = t.Instantiate("SwordBurst");
    ASSERT_TRUE(placed) << placed.error().message;
    ParticleBurst* b = placed.value()->GetComponent<ParticleBurst>();
    ASSERT_NE(b, nullptr);
    EXPECT_GE(b->count, 50) << "plainly visible";
    EXPECT_GE(b->size, 0.1f);
    EXPECT_EQ(b->particles().size(), static_cast<std::size_t>(b->count));
    EXPECT_GT(b->lifetime, 0.4f);
    EXPECT_LT(b->lifetime, 1.5f);
    // Counts sixty frames to the second, rounds up and adds one: a lifetime of 0.75 gives 46
    // frames. The bound of 1.5 above keeps this to 91 at most, within two seconds.
    const int frames = static_cast<int>(std::ceil(b->lifetime * 60)) + 1;
    for (int i = 0; i < frames; ++i) t.RunFrame();
    EXPECT_TRUE(b->spent());
    EXPECT_NE(t.scene().Find("SwordBurst"), nullptr);
    EXPECT_TRUE(t.logLines().empty());
}

}  // namespace
}  // namespace dl
