// soundgen OUTDIR: writes the app's sounds, synthesised, as 16-bit mono
// WAV files at 44.1 kHz:
//   OUTDIR/Sounds/Click.wav    a short crisp tap for buttons
//   OUTDIR/Sounds/Success.wav  a rising three-note chime
//   OUTDIR/Sounds/Swoosh.wav   a blade cutting the air, for a sword change
// Runs on every clean build and must write the same bytes every time: the
// noise is our own integer generator.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Wav.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

using Signal = std::vector<double>;

Signal Silence(double seconds) { return Signal(static_cast<std::size_t>(seconds * kRate), 0.0); }

// White noise in [-1, 1) from a 32-bit xorshift.
class Noise {
public:
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

// A decaying sine added at `start` seconds.
void AddTone(Signal& s, double start, double hz, double amplitude, double decaySeconds) {
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = first; i < s.size(); ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        s[i] += amplitude * std::exp(-t / decaySeconds) * std::sin(kTau * hz * t);
    }
}

// Scales to `peak` and ramps the ends from and to silence, so the sound
// neither clips nor starts or stops with a pop.
void Finish(Signal& s, double peak, double fadeInSeconds, double fadeOutSeconds) {
    double top = 0;
    for (double v : s) top = std::max(top, std::fabs(v));
    const double gain = top > 0 ? peak / top : 0;
    const auto in = static_cast<std::size_t>(fadeInSeconds * kRate);
    const auto out = static_cast<std::size_t>(fadeOutSeconds * kRate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double g = gain;
        if (i < in) g *= static_cast<double>(i) / static_cast<double>(in);
        if (s.size() - i <= out) {
            g *= static_cast<double>(s.size() - i - 1) / static_cast<double>(out);
        }
        s[i] *= g;
    }
}

// A tap: a bright tick over a short knock, with a burst of noise for the
// edge. Over in 40 ms.
Signal Click() {
    Signal s = Silence(0.04);
    AddTone(s, 0, 3200, 0.7, 0.0025);
    AddTone(s, 0, 1100, 0.5, 0.006);
    Noise noise;
    const auto burst = static_cast<std::size_t>(0.002 * kRate);
    for (std::size_t i = 0; i < burst; ++i)
        s[i] += 0.35 * noise.Next() * (1.0 - static_cast<double>(i) / burst);
    Finish(s, 0.6, 0.0003, 0.005);
    return s;
}

// G5, C6, E6 struck in turn: each a bell-like tone of a fundamental and
// two softer, quicker-fading harmonics.
Signal Success() {
    Signal s = Silence(1.2);
    const double notes[] = {783.99, 1046.50, 1318.51};
    for (int i = 0; i < 3; ++i) {
        const double start = 0.11 * i;
        AddTone(s, start, notes[i], 1.0, 0.32);
        AddTone(s, start, notes[i] * 2, 0.30, 0.12);
        AddTone(s, start, notes[i] * 3, 0.10, 0.06);
    }
    Finish(s, 0.7, 0.004, 0.25);
    return s;
}

// Noise through a resonant band-pass whose centre sweeps up and back down
// while the level swells and dies: air parting along a blade.
Signal Swoosh() {
    const double length = 0.38;
    Signal s = Silence(length);
    Noise noise;
    double low = 0, band = 0;  // state-variable filter
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate / length;  // 0..1
        const double centre = 350 + 2600 * std::sin(3.14159265358979 * std::pow(t, 0.7));
        const double f = 2 * std::sin(3.14159265358979 * centre / kRate);
        const double q = 0.35;
        const double high = noise.Next() - low - q * band;
        band += f * high;
        low += f * band;
        const double swell = std::pow(std::sin(3.14159265358979 * std::pow(t, 0.6)), 2.0);
        s[i] = band * swell;
    }
    Finish(s, 0.55, 0.003, 0.003);
    return s;
}

dl::AudioClip ToClip(const Signal& s) {
    dl::AudioClip clip;
    clip.sampleRate = kRate;
    clip.samples.reserve(s.size());
    for (double v : s) {
        const double scaled = std::round(std::clamp(v, -1.0, 1.0) * 32767.0);
        clip.samples.push_back(static_cast<std::int16_t>(scaled));
    }
    return clip;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "Sounds";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: %s: cannot create folder: %s\n", dir.string().c_str(),
                     ec.message().c_str());
        return 2;
    }
    const std::pair<const char*, Signal> sounds[] = {
        {"Click.wav", Click()}, {"Success.wav", Success()}, {"Swoosh.wav", Swoosh()}};
    for (const auto& [name, signal] : sounds) {
        const std::vector<std::uint8_t> bytes = dl::EncodeWav(ToClip(signal));
        if (auto st = dl::WriteFileAtomic(dir / name, bytes, dl::WriteSync::Unsynced); !st) {
            std::fprintf(stderr, "soundgen: %s\n", st.error().message.c_str());
            return 2;
        }
    }
    return 0;
}
