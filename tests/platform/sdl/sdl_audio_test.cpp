// SdlAudio on SDL's dummy driver (a device that plays into nothing at the
// real pace), and with no device at all.

#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/Log.h"

namespace dl {
namespace {

// Sets SDL_AUDIODRIVER for the life of the object.
class AudioDriver {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may not
    // outlive a change to the environment.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            // An empty old_ means the variable was unset, which is not the same as set to "", so
            // it is removed again.
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> old_;
};

// Long enough to be still playing when the test looks.
AudioClip Tone(const std::string& name, int rate = 22050) {
    // Holds rate * 3 samples: 66150 at the default rate, in a sawtooth that climbs from -10000 to
    // 9800 every 100 samples.
    AudioClip clip{name, rate, std::vector<std::int16_t>(static_cast<std::size_t>(rate) * 3)};
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>((i % 100) * 200 - 10000);
    return clip;
}

class SdlAudioTest : public ::testing::Test {
protected:
    // Declared before log_, which is built from it. The test keeps its own pointer to read the
    // lines back.
    std::shared_ptr<CapturingLogSink> sink_ = std::make_shared<CapturingLogSink>();
    Log log_{sink_};
};

// Three plays of two clips: every play gets its own channel, but the second play of a reuses the
// first's converted sound, so the cache holds 2.
TEST_F(SdlAudioTest, OverlapsPlaysAndConvertsEachClipOnce) {
    AudioDriver dummy("dummy");
    SdlAudio audio(log_);
    ASSERT_TRUE(audio.open()) << (sink_->lines().empty() ? "" : sink_->lines()[0]);
    const AudioClip a = Tone("Sounds/A");
    const AudioClip b = Tone("Sounds/B", 8000);  // not the device's rate: converted
    audio.Play(a, 1.0f);
    audio.Play(a, 0.5f);
    audio.Play(b, 0.25f);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_EQ(audio.cachedCount(), 2u);
    EXPECT_TRUE(sink_->lines().empty());
}

// The last 10 plays find every channel busy and must still leave exactly MAX_CHANNELS playing.
// Mix_AllocateChannels(-1) only reads the channel count.
TEST_F(SdlAudioTest, AddsChannelsUpToTheLimitThenTheOldestPlayGivesWay) {
    AudioDriver dummy("dummy");
    SdlAudio audio(log_);
    ASSERT_TRUE(audio.open());
    const AudioClip a = Tone("Sounds/A");
    for (int i = 0; i < SdlAudio::MAX_CHANNELS + 10; ++i) audio.Play(a, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), SdlAudio::MAX_CHANNELS);
    EXPECT_EQ(Mix_AllocateChannels(-1), SdlAudio::MAX_CHANNELS);
}

// Each clip is a temporary that is gone when Play returns, yet its channel must still be playing
// in the loop below. Passing -1 to Mix_Volume reads without setting.
TEST_F(SdlAudioTest, SetsEachPlaysVolumeOnItsChannel) {
    AudioDriver dummy("dummy");
    SdlAudio audio(log_);
    ASSERT_TRUE(audio.open());
    audio.Play(Tone("Sounds/A"), 0.5f);
    audio.Play(Tone("Sounds/A"), 2.0f);  // clamped
    int volumes[2] = {-1, -1};
    int found = 0;
    for (int ch = 0; ch < Mix_AllocateChannels(-1) && found < 2; ++ch) {
        if (Mix_Playing(ch)) volumes[found++] = Mix_Volume(ch, -1);
    }
    ASSERT_EQ(found, 2);
    // With MIX_MAX_VOLUME at 128, 0.5 gives 64, and 2.0 is held at 128.
    EXPECT_EQ(volumes[0], MIX_MAX_VOLUME / 2);
    EXPECT_EQ(volumes[1], MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, IgnoresEmptyClips) {
    AudioDriver dummy("dummy");
    SdlAudio audio(log_);
    ASSERT_TRUE(audio.open());
    audio.Play(AudioClip{"Sounds/Empty", 44100, {}}, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(sink_->lines().empty());
}

// Rate 0 makes the conversion fail although samples exist. The second play must not log again.
TEST_F(SdlAudioTest, AClipItCannotConvertIsOneLogLineAndSilence) {
    AudioDriver dummy("dummy");
    SdlAudio audio(log_);
    ASSERT_TRUE(audio.open());
    AudioClip broken = Tone("Sounds/Broken");
    broken.sampleRate = 0;
    audio.Play(broken, 1.0f);
    audio.Play(broken, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(sink_->lines().size(), 1u);
    // rfind from position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(sink_->lines()[0].rfind("audio: Sounds/Broken cannot be played (", 0), 0u)
        << sink_->lines()[0];
}

// The failed open writes the one line; later plays neither log nor cache.
TEST_F(SdlAudioTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
    AudioDriver none("no-such-driver");
    SdlAudio audio(log_);
    EXPECT_FALSE(audio.open());
    audio.Play(Tone("Sounds/A"), 1.0f);
    audio.Play(Tone("Sounds/B"), 1.0f);
    EXPECT_EQ(audio.cachedCount(), 0u);
    ASSERT_EQ(sink_->lines().size(), 1u);
    EXPECT_EQ(sink_->lines()[0].rfind("audio: no sound (", 0), 0u) << sink_->lines()[0];
}

}  // namespace
}  // namespace dl
