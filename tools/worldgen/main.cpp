// worldgen OUTDIR: writes the world's block textures, OUTDIR/World/*.png,
// 16x16 and seamless, to be tiled once per scene unit:
//   Grass.png   the top of a grass block: a field of greens, with darker
//               tufts and a few light blades
//   Stone.png   stone bricks: two courses of two bricks, the upper course
//               shifted half a brick, in dark mortar; each brick speckled
//               and bevelled light at its top and left, dark at its
//               bottom and right
// Runs on every clean build and must write the same bytes every time:
// integer maths only.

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

constexpr int kSide = 16;

constexpr Color32 Rgb(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
}

// A fixed hash of a texel and a salt, 0..255.
int Noise(int x, int y, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<int>(h & 255u);
}

dl::PixelTexture MakeGrass() {
    // Darkest to lightest.
    constexpr Color32 kGreens[] = {Rgb(0x4A7A2A), Rgb(0x548632), Rgb(0x5A8E36), Rgb(0x60953A),
                                   Rgb(0x689E40), Rgb(0x78AC4C)};
    dl::PixelTexture t(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Mostly the middle greens; tufts of two texels a little darker,
            // now and then a light blade.
            const int n = Noise(x, y, 1);
            int shade = 1 + n % 3;
            if (Noise(x / 2, y / 2, 2) < 40) shade -= 1;
            if (Noise(x, y, 3) < 14) shade = 5;
            t.SetPixel(x, y, kGreens[shade]);
        }
    }
    return t;
}

dl::PixelTexture MakeStone() {
    const Color32 mortar = Rgb(0x4A4A4C);
    const Color32 light = Rgb(0xA6A6A8);
    const Color32 dark = Rgb(0x6A6A6C);
    constexpr Color32 kFaces[] = {Rgb(0x848486), Rgb(0x8C8C8E), Rgb(0x929294), Rgb(0x7E7E80)};
    dl::PixelTexture t(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        // Row 0 is the bottom: the lower course is y 0..7, the upper 8..15.
        const int course = y / 8;
        const int inY = y % 8;
        for (int x = 0; x < kSide; ++x) {
            const int inX = (x + course * 4) % 8;
            Color32 c;
            if (inY == 0 || inX == 7) {
                c = mortar;  // the joint under each brick and at its right
            } else if (inY == 7 || inX == 0) {
                c = light;   // top and left bevel
            } else if (inY == 1 || inX == 6) {
                c = dark;    // bottom and right bevel
            } else {
                c = kFaces[Noise(x, y, 4) % 4];
            }
            t.SetPixel(x, y, c);
        }
    }
    return t;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "worldgen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: worldgen OUTDIR\n");
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "World";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Fail("cannot create " + dir.string() + ": " + ec.message());

    const struct {
        const char* file;
        dl::PixelTexture image;
    } outputs[] = {
        {"Grass.png", MakeGrass()},
        {"Stone.png", MakeStone()},
    };
    for (const auto& out : outputs) {
        if (auto st = dl::WritePngFile(dir / out.file, out.image, dl::WriteSync::Unsynced); !st) {
            return Fail(st.error().message);
        }
    }
    return 0;
}
