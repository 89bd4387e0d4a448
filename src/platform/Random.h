#pragma once
// The app's random numbers: one seeded generator (splitmix64), so a run with
// the same seed draws the same numbers. Main thread only. Range and Value
// are virtual so that a test can choose the draws (the engine takes one in
// its EngineDesc).

#include <cstdint>

namespace dl {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    virtual ~Random() = default;

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer in [low, high); low when the range is empty.
    virtual int Range(int low, int high) {
        if (high <= low) return low;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
        return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
    }
    // A float in [0, 1).
    virtual float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

private:
    std::uint64_t state_;
};

}  // namespace dl
