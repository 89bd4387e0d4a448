// AudioSource: plays through the scene's audio output at its own volume
// times the caller's scale, clamped to 0..1.

#include "platform/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "tests/platform/engine_fixture.h"

namespace dl {
namespace {

// Plays clips through an AudioSource loaded from a scene, then takes the sounds the test engine
// recorded and compares their names and volumes. The volume comes either from the scene's JSON or
// from the test itself.
class AudioSourceTest : public test::EngineTest {
protected:
    // `fields` follows the class name inside the component, so it must be empty or begin with a
    // comma.
    AudioSource& Source(const std::string& fields) {
        Scene& s =
            Load(R"({"objects": [{"name": "Speaker", "components": [{"class": "AudioSource")" +
                 fields + "}]}]}");
        return *s.Find("Speaker")->GetComponent<AudioSource>();
    }

    const AudioClip click_{"Sounds/Click", 44100, {1, 2, 3}};
};

// The product is clamped, not its factors: 2 x 0.25 gives 0.5, where clamping the volume first
// would give 0.25. A play at volume 0 is still recorded.
TEST_F(AudioSourceTest, PlaysAtItsVolumeTimesTheScaleClampedToOne) {
    struct Case {
        float volume;
        float scale;
        float played;
    };
    const Case cases[] = {{1, 1, 1},    {0.5f, 0.5f, 0.25f}, {0.8f, 0, 0},
                          {0.5f, 3, 1}, {1, -1, 0},          {2, 0.25f, 0.5f}};
    AudioSource& source = Source("");
    for (const Case& c : cases) {
        source.volume = c.volume;
        source.PlayOneShot(click_, c.scale);
        // Taking the sounds empties the record, which keeps the count at one per case.
        auto played = t.TakeSounds();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, "Sounds/Click");
        EXPECT_FLOAT_EQ(played[0].volume, c.played) << c.volume << " x " << c.scale;
    }
}

TEST_F(AudioSourceTest, TakesItsVolumeFromTheSceneAndOverlapsPlays) {
    AudioSource& source = Source(R"(, "volume": 0.4)");
    EXPECT_FLOAT_EQ(source.volume, 0.4f);
    source.PlayOneShot(click_);
    // The second play does not replace the first; both are recorded in order, this one at 0.4 x
    // 0.5 = 0.2.
    source.PlayOneShot(AudioClip{"Sounds/Swoosh", 44100, {}}, 0.5f);
    auto played = t.TakeSounds();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Sounds/Click");
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_EQ(played[1].clip, "Sounds/Swoosh");
    EXPECT_FLOAT_EQ(played[1].volume, 0.2f);
}

}  // namespace
}  // namespace dl
