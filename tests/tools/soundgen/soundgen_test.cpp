// The app's sounds as the build ships them (Sounds/ from soundgen): each
// decodes, is audible without clipping, starts and ends in silence and has
// the shape its name promises; and soundgen writes the same bytes every
// time.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/Wav.h"
#include "tests/support/GeneratorRun.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

namespace fs = std::filesystem;

// Base names only: Shipped adds the folder and ".wav". The loops over this list check peak, sample
// rate, silent ends and repeatable output, while the shape tests name their sound directly, so a
// name added here gets no shape check by itself.
const char* const kSounds[] = {"Click", "Success", "Swoosh"};

// Reports with ADD_FAILURE because the fatal ASSERT macros cannot be used in a function that
// returns a value. The caller then goes on with an empty clip, which is why the first test asserts
// on it before calling front() and back().
AudioClip Shipped(const std::string& name) {
    const fs::path file = fs::path(DL_TEST_ASSETS) / "Sounds" / (name + ".wav");
    auto bytes = ReadFileBytes(file);
    if (!bytes) {
        ADD_FAILURE() << file << " is missing";
        return {};
    }
    auto clip = DecodeWav(bytes.value(), name);
    if (!clip) {
        ADD_FAILURE() << file << ": " << clip.error().message;
        return {};
    }
    return clip.value();
}

// Counts one sample per tick of the rate, so it holds for one channel only. The cast keeps the
// fraction: 441 samples at 44100 give 0.01, not 0.
double Seconds(const AudioClip& c) { return static_cast<double>(c.samples.size()) / c.sampleRate; }

// Root-mean-square level of [from, to) seconds.
double Level(const AudioClip& c, double from, double to) {
    const auto a = static_cast<std::size_t>(from * c.sampleRate);
    // Only the end is clamped to the clip. If the window starts at or past it, the loop does not
    // run and the result is 0 instead of a division by zero.
    const auto b = std::min(c.samples.size(), static_cast<std::size_t>(to * c.sampleRate));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(c.samples[i]) * c.samples[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
}

// Strength of one frequency in [from, to) seconds (Goertzel).
double Strength(const AudioClip& c, double hz, double from, double to) {
    const auto a = static_cast<std::size_t>(from * c.sampleRate);
    const auto b = std::min(c.samples.size(), static_cast<std::size_t>(to * c.sampleRate));
    // Twice the cosine of the phase the tone advances per sample: 783.99 Hz at 44100 gives about
    // 0.1117 radians and k of about 1.9875.
    const double k = 2 * std::cos(2 * 3.141592653589793 * hz / c.sampleRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = a; i < b; ++i) {
        const double s0 = c.samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The magnitude is not divided by the sample count, so compare strengths only over windows of
    // equal length.
    return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2);
}

TEST(Sounds, AreAudibleUnclippedMonoAndStartAndEndSilent) {
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        const AudioClip c = Shipped(name);
        ASSERT_FALSE(c.samples.empty());
        EXPECT_EQ(c.sampleRate, 44100);
        int peak = 0;
        // Widened to int so that -32768 counts as 32768 and fails the upper limit.
        for (std::int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_LT(peak, 32000) << "clips";
        EXPECT_EQ(c.samples.front(), 0);
        EXPECT_EQ(c.samples.back(), 0);
    }
}

TEST(Sounds, TheClickIsShortAndFrontLoaded) {
    const AudioClip c = Shipped("Click");
    EXPECT_LE(Seconds(c), 0.08);
    // The gap from 10 to 20 ms is left out, so the decay in between is not judged.
    EXPECT_GT(Level(c, 0, 0.01), 10 * Level(c, 0.02, Seconds(c)));
}

TEST(Sounds, TheChimeRisesThroughItsNotes) {
    const AudioClip c = Shipped("Success");
    EXPECT_GE(Seconds(c), 0.5);
    EXPECT_LE(Seconds(c), 1.5);
    const double low = 783.99, high = 1318.51;  // G5 then, last, E6
    EXPECT_GT(Strength(c, low, 0, 0.1), 3 * Strength(c, high, 0, 0.1));
    EXPECT_GT(Strength(c, high, 0.23, 0.33), Strength(c, low, 0.23, 0.33));
    EXPECT_GT(Level(c, 0.22, 0.4), 4 * Level(c, Seconds(c) - 0.1, Seconds(c))) << "it rings out";
}

TEST(Sounds, TheSwooshSwellsAndDies) {
    const AudioClip c = Shipped("Swoosh");
    const double length = Seconds(c);
    EXPECT_GE(length, 0.2);
    EXPECT_LE(length, 0.6);
    // Windows are fractions of the length, so they fit any allowed duration: at 0.4 s the middle
    // runs from 0.08 to 0.2 s.
    const double middle = Level(c, length * 0.2, length * 0.5);
    EXPECT_GT(middle, 3 * Level(c, 0, length * 0.05));
    EXPECT_GT(middle, 3 * Level(c, length * 0.9, length));
}

TEST(Sounds, SoundgenWritesTheSameFilesEveryTime) {
    testkit::TempDir first("dl-soundgen"), second("dl-soundgen");
    ASSERT_EQ(testkit::RunGenerator("soundgen", first.path()), 0)
        << testkit::GeneratorPath("soundgen");
    ASSERT_EQ(testkit::RunGenerator("soundgen", second.path()), 0);
    for (const char* name : kSounds) {
        testkit::ExpectSameAsShipped(first.path(), second.path(), std::string("Sounds/") + name + ".wav");
    }
}

}  // namespace
}  // namespace dl
