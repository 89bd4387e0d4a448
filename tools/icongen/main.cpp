// icongen OUTDIR: writes the interface art of the main scene, OUTDIR/Ui/*.png:
//   Success.png, Fail.png   16x16 alert icons: a green tick, a red cross
//   ButtonWide.png          52x20 stone button face for 260x100 buttons
//   ButtonSound.png         80x20 for the 400x100 sound switch
//   ButtonNav.png           48x22 for the 240x110 page buttons
//   ButtonSquare.png        32x32 for the 160x160 rotate buttons
//   ButtonLong.png          120x22 for the 600x110 panel buttons
//   Guide0.png .. Guide3.png  16x16 pages of the how-to guide: a hero and a
//                           tap ring, a button under an arrow, a grass
//                           block, a hero with a tick beside it
//   web/icon-192.png, web/icon-512.png, web/apple-touch-icon.png (180)
//                           the web page's app icon: a hero's head on grass
//                           under the sky, drawn on 16x16 and scaled up with
//                           hard edges. Opaque to the corners and the head
//                           inside the middle 80% circle, so it serves as a
//                           "maskable" icon too.
// Images stretch over their elements, so each face is drawn at the aspect
// ratio of the buttons that use it, one texel to five reference pixels.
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

constexpr Color32 Rgb(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
}

// A small hash for the stone speckle, so the faces are not flat grey.
int Speckle(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % 7u);
}

// Black outline, a light bevel on the top and left, a dark one on the
// bottom and right, a speckled grey face. Row 0 is the bottom row.
dl::PixelTexture MakeButton(int w, int h) {
    dl::PixelTexture t(w, h);
    const Color32 outline = Rgb(0x000000);
    const Color32 light = Rgb(0xA8A8A8);
    const Color32 dark = Rgb(0x4A4A4A);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color32 c;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                c = outline;
            } else if (y == h - 2 || x == 1) {
                c = light;
            } else if (y == 1 || y == 2 || x == w - 2) {
                c = dark;
            } else {
                const int s = Speckle(x, y);
                // As dark as the game's own buttons, so their white labels
                // stand out.
                const std::uint8_t g = static_cast<std::uint8_t>(s == 0 ? 0x64 : s == 1 ? 0x7C : 0x70);
                c = {g, g, g, 255};
            }
            t.SetPixel(x, y, c);
        }
    }
    t.SetFilterMode(dl::FilterMode::Point);
    return t;
}

// A 16x16 picture from rows written top row first, one letter a pixel;
// '.' is transparent, every other letter is coloured by `colour`.
template <class ColourOf>
dl::PixelTexture FromRows(const char* const rows[16], ColourOf colour) {
    dl::PixelTexture t(16, 16);
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            if (rows[row][x] != '.') t.SetPixel(x, 15 - row, colour(rows[row][x]));
        }
    }
    t.SetFilterMode(dl::FilterMode::Point);
    return t;
}

// An icon: '#' outline, 'o' fill, 'l' highlight.
dl::PixelTexture MakeIcon(const char* const rows[16], Color32 fill, Color32 highlight) {
    return FromRows(rows, [&](char c) { return c == '#' ? Rgb(0x101010) : c == 'o' ? fill : highlight; });
}

// The guide pages' and the app icon's palette. '.' is transparent; any
// other letter not in the palette is an error of this file, drawn magenta so
// it shows.
Color32 ArtColour(char c) {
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
        case 'a': return Rgb(0x87C2F5);  // sky, the scenes' clear colour
        case 'e': return Rgb(0x2F4FA6);  // iris
        case 'n': return Rgb(0xB98158);  // nose
        case 'm': return Rgb(0x6B3A24);  // mouth
        default: return {255, 0, 255, 255};
    }
}

constexpr const char* kTick[16] = {
    "................", "..............##", ".............#l#", "............#lo#",
    "...........#lo#.", "..........#lo#..", ".##......#lo#...", "#ll#....#lo#....",
    "#oo#...#lo#.....", ".#oo#.#lo#......", "..#oo#lo#.......", "...#ooo#........",
    "....#o#.........", ".....#..........", "................", "................",
};

constexpr const char* kCross[16] = {
    "................", ".###........###.", "#llo#......#llo#", "#oooo#....#oooo#",
    ".#oooo#..#oooo#.", "..#oooo##oooo#..", "...#oooooooo#...", "....#oooooo#....",
    "....#oooooo#....", "...#oooooooo#...", "..#oooo##oooo#..", ".#oooo#..#oooo#.",
    "#oooo#....#oooo#", "#ooo#......#ooo#", ".###........###.", "................",
};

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

// The hero stands left and the tick beside its head, clear of the figure.
constexpr const char* kWearIt[16] = {
    "...............t", "...hhhh.......tt", "...hhhh......tt.", "...swsw...t.tt..",
    "...ssss...ttt...", "...ssss....t....", ".bbbbbbbb.......", ".bbbbbbbb.......",
    ".sbbbbbbs.......", ".sbbbbbbs.......", ".sbbbbbbs.......", "...llll.........",
    "...llll.........", "...llll.........", "...l..l.........", "gggggggggggggggg",
};

// The sky and the ground are full rows, so a round or rounded mask cuts
// nothing but them; the head is rows 4..11 and columns 4..11.
constexpr const char* kAppIcon[16] = {
    "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaa",
    "aaaahhhhhhhhaaaa", "aaaahhhhhhhhaaaa", "aaaahsssssshaaaa", "aaaassssssssaaaa",
    "aaaaswessewsaaaa", "aaaasssnnsssaaaa", "aaaassmmmmssaaaa", "aaaassssssssaaaa",
    "gggggggggggggggg", "GGGGGGGGGGGGGGGG", "dddddddddddddddd", "DDDDDDDDDDDDDDDD",
};

// `art` scaled to size x size, each pixel the texel it falls in.
dl::PixelTexture ScaledUp(const dl::PixelTexture& art, int size) {
    dl::PixelTexture t(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) t.SetPixel(x, y, art.GetPixel(x * art.width() / size, y * art.height() / size));
    }
    return t;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "icongen: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTDIR\n");
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "Ui";
    std::error_code ec;
    fs::create_directories(dir / "web", ec);
    if (ec) return Fail("cannot create " + (dir / "web").string() + ": " + ec.message());
    const dl::PixelTexture appIcon = FromRows(kAppIcon, ArtColour);

    const struct {
        const char* file;
        dl::PixelTexture image;
    } outputs[] = {
        {"Success.png", MakeIcon(kTick, Rgb(0x3CC83C), Rgb(0xA8F5A0))},
        {"Fail.png", MakeIcon(kCross, Rgb(0xD83030), Rgb(0xFF9A8A))},
        {"ButtonWide.png", MakeButton(52, 20)},
        {"ButtonSound.png", MakeButton(80, 20)},
        {"ButtonNav.png", MakeButton(48, 22)},
        {"ButtonSquare.png", MakeButton(32, 32)},
        {"ButtonLong.png", MakeButton(120, 22)},
        {"Guide0.png", FromRows(kPickHero, ArtColour)},
        {"Guide1.png", FromRows(kPressSave, ArtColour)},
        {"Guide2.png", FromRows(kGrassBlock, ArtColour)},
        {"Guide3.png", FromRows(kWearIt, ArtColour)},
        {"web/icon-192.png", ScaledUp(appIcon, 192)},
        {"web/icon-512.png", ScaledUp(appIcon, 512)},
        {"web/apple-touch-icon.png", ScaledUp(appIcon, 180)},
    };
    for (const auto& out : outputs) {
        if (auto st = dl::WritePngFile(dir / out.file, out.image, dl::WriteSync::Unsynced); !st) {
            return Fail(st.error().message);
        }
    }
    return 0;
}
