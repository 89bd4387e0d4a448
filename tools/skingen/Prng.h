#pragma once
// Random numbers for the catalogue. The output must be byte-identical on
// every machine, so the generator and every range reduction are our own
// integer maths: the standard distributions are free to map the same engine
// output to different values on different standard libraries.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace skingen {

// The splitmix64 finaliser: a cheap, well-mixed 64-bit hash.
constexpr std::uint64_t Mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Hash of a seed and a texel, in [-128, 127]. Noise is keyed on position
// rather than drawn from a stream so that painting order never changes it.
constexpr int TexelNoise(std::uint64_t seed, int u, int v) {
    const std::uint64_t key = seed ^ (static_cast<std::uint64_t>(u) << 32) ^
                              static_cast<std::uint64_t>(static_cast<std::uint32_t>(v));
    return static_cast<int>(Mix64(key) >> 56) - 128;
}

// Draw each number in a statement of its own: C++ leaves the order in which
// function arguments (and the operands of +, *, ...) are evaluated
// unspecified, so f(rng.Below(3), rng.Below(5)) gives different results
// with different compilers. Conditions of ?:, && and || are safe.
class Prng {
public:
    explicit Prng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        return Mix64(state_);
    }

    // Uniform in [0, n) for n > 0; rejection keeps it free of modulo bias.
    int Below(int n) {
        assert(n > 0);
        const std::uint64_t range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t x = Next();
        while (x >= limit) x = Next();
        return static_cast<int>(x % range);
    }

    // Uniform in [lo, hi], both ends included.
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }

    bool Chance(int percent) { return Below(100) < percent; }

    template <class T>
    T Pick(std::initializer_list<T> items) {
        return items.begin()[Below(static_cast<int>(items.size()))];
    }

    // A new, independent stream, so a feature's draws do not shift when
    // another feature draws more or fewer numbers.
    Prng Fork() { return Prng(Next()); }

private:
    std::uint64_t state_;
};

}  // namespace skingen
