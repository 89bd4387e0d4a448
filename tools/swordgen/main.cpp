// swordgen OUTDIR: writes the swords the showcase figure can hold,
// OUTDIR/Swords/Sword<n>.png: 16x16 pixel-art item sprites on a
// transparent background, the blade running from the hilt at the bottom
// left to the point at the top right. Runs on every clean build and must
// write the same bytes every time: integer maths only.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Files.h"
#include "platform/PixelTexture.h"
#include "platform/Png.h"

namespace fs = std::filesystem;

namespace {

using dl::Color32;

constexpr int kSize = 16;

// Three shades of one material: lit edge, face, shaded edge.
struct Shades {
    Color32 light, mid, dark;
};

constexpr Color32 Rgb(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
}

constexpr Shades Material(std::uint32_t light, std::uint32_t mid, std::uint32_t dark) {
    return {Rgb(light), Rgb(mid), Rgb(dark)};
}

struct Recipe {
    Shades blade;
    Shades guard;
    Shades grip;
    Shades pommel;
    int grain;       // 0: smooth metal; else 1 in `grain` blade pixels is darkened (wood, stone)
    int bladeWidth;  // 1: a slim blade, 2: a broad one
};

constexpr Shades kWood = Material(0x9C7440, 0x7A5A30, 0x553D1E);
constexpr Shades kDarkWood = Material(0x6E5030, 0x54391F, 0x3A2612);

// In file order: wooden, stone, iron, gold, diamond, then two fancy ones,
// ember and amethyst, with broad blades.
constexpr Recipe kSwords[] = {
    {Material(0xC09A60, 0xA07C46, 0x785A30), kDarkWood, kDarkWood, kDarkWood, 5, 1},
    {Material(0xB4B4B0, 0x8E8E8A, 0x64645F), kDarkWood, kWood, kDarkWood, 4, 1},
    {Material(0xFFFFFF, 0xD6D6D6, 0x9E9E9E), Material(0x9A9A9A, 0x6E6E6E, 0x4A4A4A), kWood,
     Material(0x9A9A9A, 0x6E6E6E, 0x4A4A4A), 0, 1},
    {Material(0xFFF7A8, 0xF4CA36, 0xC08A12), Material(0xF4CA36, 0xC08A12, 0x8A5A08), kWood,
     Material(0xF4CA36, 0xC08A12, 0x8A5A08), 0, 1},
    {Material(0xDDFFF8, 0x52E6D2, 0x1E9E94), Material(0x3CC8B8, 0x1E9E94, 0x106A64), kWood,
     Material(0x3CC8B8, 0x1E9E94, 0x106A64), 0, 1},
    {Material(0xFFD890, 0xF06A28, 0xA4261A), Material(0xFFE070, 0xE0A020, 0x9A6410),
     Material(0x5A3A70, 0x402850, 0x2A1838), Material(0xFF6A6A, 0xD02030, 0x801020), 0, 2},
    {Material(0xF4E2FF, 0xB880F0, 0x7840B8), Material(0xE8E8F0, 0xB0B0C0, 0x70707E),
     Material(0x4060B0, 0x2C4488, 0x1C2C5C), Material(0xE8E8F0, 0xB0B0C0, 0x70707E), 0, 2},
};

enum class Part { None, Blade, Guard, Grip, Pommel };

// The sword's shape, measured along the diagonal (s = x + y, 0 at the
// bottom-left corner) and across it (d = x - y, negative above it).
Part PartAt(int x, int y, int bladeWidth) {
    const int s = x + y;
    const int d = x - y;
    const int across = d < 0 ? -d : d;
    if (s >= 12 && s <= 28) {
        // The point narrows to a single pixel.
        const int width = s >= 27 ? 0 : (s >= 25 ? 1 : bladeWidth);
        return across <= width ? Part::Blade : Part::None;
    }
    if (s == 10 || s == 11) return across <= 5 ? Part::Guard : Part::None;
    if (s >= 5 && s <= 9) return across <= 1 ? Part::Grip : Part::None;
    if (s >= 2 && s <= 4) return across <= (s == 3 ? 2 : 1) ? Part::Pommel : Part::None;
    return Part::None;
}

const Shades& ShadesOf(const Recipe& r, Part part) {
    switch (part) {
        case Part::Blade:
            return r.blade;
        case Part::Guard:
            return r.guard;
        case Part::Grip:
            return r.grip;
        default:
            return r.pommel;
    }
}

// A fixed scatter of pixels for wood grain and stone flecks.
bool Fleck(int x, int y, int oneIn) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x * 73856093) ^ static_cast<std::uint32_t>(y * 19349663);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h % static_cast<std::uint32_t>(oneIn) == 0;
}

Color32 Darker(Color32 c) {
    return {static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
            static_cast<std::uint8_t>(c.b * 3 / 4), 255};
}

dl::PixelTexture MakeSword(const Recipe& r) {
    dl::PixelTexture t(kSize, kSize);
    Part parts[kSize][kSize];
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) parts[y][x] = PartAt(x, y, r.bladeWidth);

    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Part part = parts[y][x];
            if (part == Part::None) continue;
            const Shades& shades = ShadesOf(r, part);
            const int d = x - y;
            const int s = x + y;
            Color32 c = shades.mid;
            if (part == Part::Guard) {
                // Lit on the side facing the point, dark toward the hand.
                c = s == 11 ? shades.light : shades.mid;
                if ((d < 0 ? -d : d) == 5) c = shades.dark;
            } else if (d < 0) {
                c = shades.light;  // the edge facing the light, up and left
            } else if (d > 0) {
                c = shades.dark;
            }
            if (part == Part::Blade && r.grain > 0 && d == 0 && Fleck(x, y, r.grain)) c = Darker(c);
            if (part == Part::Grip && s % 2 == 0) c = shades.dark;  // wrapped cord
            t.SetPixel(x, y, c);
        }
    }
    // A dark outline hugging the shape, each pixel in the darkest shade of
    // the part it touches (the blade wins over the hilt).
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (parts[y][x] != Part::None) continue;
            Part touched = Part::None;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize) continue;
                const Part p = parts[ny][nx];
                if (p != Part::None && (touched == Part::None || p == Part::Blade)) touched = p;
            }
            if (touched != Part::None) t.SetPixel(x, y, Darker(Darker(ShadesOf(r, touched).dark)));
        }
    }
    t.SetFilterMode(dl::FilterMode::Point);
    return t;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "swordgen: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: swordgen OUTDIR\n");
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "Swords";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Fail(dir.string() + ": cannot create folder: " + ec.message());
    int n = 0;
    for (const Recipe& recipe : kSwords) {
        const fs::path file = dir / ("Sword" + std::to_string(n++) + ".png");
        if (auto st = dl::WritePngFile(file, MakeSword(recipe), dl::WriteSync::Unsynced); !st) {
            return Fail(st.error().message);
        }
    }
    return 0;
}
