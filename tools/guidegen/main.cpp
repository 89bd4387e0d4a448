// guidegen OUTDIR: writes the pages of the how-to guide of the main scene,
// OUTDIR/Ui/Guide0.png .. Guide3.png, 16x16 pixel pictures:
//   Guide0  a hero and a tap ring: pick a skin
//   Guide1  a stone button with an arrow: press Save
//   Guide2  a grass block: pick Minecraft PE
//   Guide3  a hero with a tick: restart the game and wear the skin
// Rows are written top row first with one palette letter a pixel. Runs on
// every clean build and writes the same bytes every time.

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

constexpr Color32 Rgb(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
}

// '.' is transparent; any other letter not in the palette is an error of
// this file, drawn magenta so it shows.
Color32 Palette(char c) {
    switch (c) {
        case '#': return Rgb(0x101010);  // outline
        case 's': return Rgb(0xE0AC7E);  // skin
        case 'h': return Rgb(0x5A3A22);  // hair
        case 'b': return Rgb(0x2F6FD6);  // shirt
        case 'l': return Rgb(0x33305A);  // trousers
        case 'w': return Rgb(0xFFFFFF);  // tap ring, eyes
        case 'g': return Rgb(0x5DBB3A);  // grass
        case 'G': return Rgb(0x3E8E26);  // dark grass
        case 'd': return Rgb(0x8A5A33);  // dirt
        case 'D': return Rgb(0x6B4424);  // dark dirt
        case 'k': return Rgb(0x8B8B8B);  // stone
        case 'K': return Rgb(0x4A4A4A);  // dark stone
        case 'y': return Rgb(0xFFD33A);  // arrow
        case 't': return Rgb(0x3CC83C);  // tick
        default: return {255, 0, 255, 255};
    }
}

dl::PixelTexture Picture(const char* const rows[16]) {
    dl::PixelTexture t(16, 16);
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            if (rows[row][x] != '.') t.SetPixel(x, 15 - row, Palette(rows[row][x]));
        }
    }
    t.SetFilterMode(dl::FilterMode::Point);
    return t;
}

constexpr const char* kPickHero[16] = {
    "................", ".....hhhh.......", ".....hhhh...www.", ".....swsw..w...w",
    ".....ssss..w...w", ".....ssss...www.", "...bbbbbbbb.....", "...bbbbbbbb.....",
    "...sbbbbbbs.....", "...sbbbbbbs.....", "...sbbbbbbs.....", ".....llll.......",
    ".....llll.......", ".....llll.......", ".....l..l.......", "gggggggggggggggg",
};

constexpr const char* kPressSave[16] = {
    "................", ".......yy.......", ".......yy.......", ".......yy.......",
    ".....yyyyyy.....", "......yyyy......", ".......yy.......", "................",
    "################", "#wwwwwwwwwwwwwk#", "#wkkkkkkkkkkkkK#", "#wkkKkkkkkKkkkK#",
    "#wkkkkkkKkkkkkK#", "#wkKkkkkkkkkKkK#", "#kKKKKKKKKKKKKK#", "################",
};

constexpr const char* kGrassBlock[16] = {
    "................", "......gggg......", "....gggggggg....", "..gggGggggGggg..",
    "ggggggggggggggGg", "GgggggGgggggggGG", "dGGgggggggggGGDD", "ddddGGggggGGDDDD",
    "dddddddGGDDDDDDD", "ddDdddddDDDdDDDD", "dddddDddDDDDDDdD", "ddddddddDDDDDDDD",
    "..dddDddDDdDDD..", "....ddddDDDD....", "......ddDD......", "................",
};

constexpr const char* kWearIt[16] = {
    "..............tt", ".....hhhh....ttt", ".....hhhh...ttt.", ".....swsw..ttt..",
    ".t...ssss.ttt...", ".tt..ssss.tt....", "..ttbbbbtt......", "...tttbtt.......",
    "...sbtttbs......", "...sbbtbbs......", "...sbbbbbbs.....", ".....llll.......",
    ".....llll.......", ".....llll.......", ".....l..l.......", "gggggggggggggggg",
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "guidegen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: guidegen OUTDIR\n");
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "Ui";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Fail("cannot create " + dir.string() + ": " + ec.message());
    const char* const* pages[] = {kPickHero, kPressSave, kGrassBlock, kWearIt};
    for (int i = 0; i < 4; ++i) {
        auto png = dl::EncodePng(Picture(pages[i]));
        if (!png) return Fail(png.error().message);
        const fs::path file = dir / ("Guide" + std::to_string(i) + ".png");
        if (auto st = dl::WriteFileAtomic(file, png.value()); !st) return Fail(st.error().message);
    }
    return 0;
}
