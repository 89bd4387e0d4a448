/*
 * Scales, blends, converts and randomises the colours used for painting. Mix alone does not clamp
 * its result, so its t has to stay within 0..256.
 */
#include "Color.h"

#include <algorithm>

namespace skingen {

static int Clamp255(int x) { return std::clamp(x, 0, 255); }

// Adding 500 rounds to the nearest step: 100 at 1005 per mille is 100.5 and becomes 101.
Rgb Scale(Rgb c, int permille) {
    return {Clamp255((c.r * permille + 500) / 1000), Clamp255((c.g * permille + 500) / 1000),
            Clamp255((c.b * permille + 500) / 1000)};
}

Rgb Mix(Rgb a, Rgb b, int t) {
    return {a.r + ((b.r - a.r) * t) / 256, a.g + ((b.g - a.g) * t) / 256,
            a.b + ((b.b - a.b) * t) / 256};
}

Rgb Hsv(int hue, int sat, int val) {
    hue = ((hue % 360) + 360) % 360;
    sat = Clamp255(sat);
    val = Clamp255(val);
    const int sector = hue / 60;
    // Position inside the 60-degree sector on a 0..255 scale. Hue 30 at full saturation and value
    // gives frac 127 and the colour {255, 127, 0}.
    const int frac = (hue % 60) * 255 / 60;
    const int p = val * (255 - sat) / 255;
    const int q = val * (255 - sat * frac / 255) / 255;
    const int t = val * (255 - sat * (255 - frac) / 255) / 255;
    switch (sector) {
        case 0: return {val, t, p};
        case 1: return {q, val, p};
        case 2: return {p, val, t};
        case 3: return {p, q, val};
        case 4: return {t, p, val};
        default: return {val, p, q};
    }
}

Rgb Jitter(Rgb c, int amount, Prng& rng) {
    return {Clamp255(c.r + rng.Range(-amount, amount)), Clamp255(c.g + rng.Range(-amount, amount)),
            Clamp255(c.b + rng.Range(-amount, amount))};
}

Rgb Roll(const HsvRange& range, Prng& rng) {
    // Separate statements fix the order of the draws, which function arguments would leave open.
    const int hue = rng.Range(range.hueLo, range.hueHi);
    const int sat = rng.Range(range.satLo, range.satHi);
    const int val = rng.Range(range.valLo, range.valHi);
    return Hsv(hue, sat, val);
}

}  // namespace skingen
