#pragma once
// Colour maths for painting, all in integers so results never depend on the
// platform's floating point or maths library.

#include <cstdint>

#include "Prng.h"

namespace skingen {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Multiplies every channel by permille / 1000, clamped to 0..255.
Rgb Scale(Rgb c, int permille);
// Blends from a (t = 0) to b (t = 256).
Rgb Mix(Rgb a, Rgb b, int t);
// Hue in degrees (any integer, wrapped), saturation and value in 0..255.
Rgb Hsv(int hue, int sat, int val);
// Pushes a colour a little in a random direction, `amount` per channel at most.
Rgb Jitter(Rgb c, int amount, Prng& rng);

// A random colour from a hue/saturation/value box.
struct HsvRange {
    int hueLo, hueHi, satLo, satHi, valLo, valHi;
};
Rgb Roll(const HsvRange& range, Prng& rng);

}  // namespace skingen
