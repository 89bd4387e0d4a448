// Index of this file:
//   Colours and themes
//   Layout
//   Parts
//   Cards
//   Geometry

#include "platform/desktop/HouseAdCards.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/ui/Blocks.h"
#include "platform/ui/PixelFont.h"

namespace dl::house_ad_cards {
namespace {

// ---- Colours and themes ----

constexpr Color Rgb(float r, float g, float b, float a = 255.0f) { return {r / 255, g / 255, b / 255, a / 255}; }

constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha / 255}; }

struct Theme {
    Color background;
    Color tile;  // the lighter checks of the interstitial's background
    Color accent;
    Color hair;
    Color skin;
    Color shade;  // the nose
    Color eye;
    Color pupil;
    Color mouth;
    Color title;
    Color text;
    const char* tagline;
};

constexpr Theme THEMES[] = {
    {Rgb(27, 31, 59), Rgb(36, 41, 76), Rgb(242, 193, 78), Rgb(90, 58, 34), Rgb(224, 172, 126), Rgb(200, 146, 102),
     Rgb(250, 250, 250), Rgb(58, 110, 216), Rgb(138, 75, 58), {0.95f, 0.76f, 0.31f, 1.0f}, {0.93f, 0.93f, 0.97f, 1.0f},
     "980 skins for your hero"},
    {Rgb(23, 51, 42), Rgb(31, 65, 54), Rgb(110, 224, 160), Rgb(34, 30, 28), Rgb(198, 142, 98), Rgb(172, 118, 78),
     Rgb(250, 250, 250), Rgb(47, 158, 90), Rgb(120, 62, 48), {0.43f, 0.88f, 0.63f, 1.0f}, {0.92f, 0.97f, 0.94f, 1.0f},
     "Try on a new look in one tap"},
    {Rgb(51, 23, 59), Rgb(64, 31, 74), Rgb(255, 122, 182), Rgb(217, 106, 43), Rgb(241, 194, 154), Rgb(214, 160, 120),
     Rgb(250, 250, 250), Rgb(123, 75, 201), Rgb(150, 70, 80), {1.0f, 0.48f, 0.71f, 1.0f}, {0.98f, 0.93f, 0.97f, 1.0f},
     "Save your favourite skins"},
};
static_assert(std::size(THEMES) == THEME_COUNT);

const Theme& ThemeAt(int theme) { return THEMES[((theme % THEME_COUNT) + THEME_COUNT) % THEME_COUNT]; }

constexpr Color SCRIM = Rgb(0, 0, 0, 170);  // behind controls and text over busy art
constexpr Color WHITE = Rgb(245, 245, 245);
constexpr Color WHITE_TEXT{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color VIDEO_BACKGROUND = Rgb(10, 10, 16);
constexpr float VIDEO_BLOCK_ALPHA = 140;
constexpr Color PROGRESS_TRACK = Rgb(255, 255, 255, 50);
constexpr const char* TITLE = "DRESSLOFT";

// ---- Layout ----
// Sizes are shares of the window's width (W), height (H) or shorter side
// (S), or of the part they belong to; *_MIN are pixels. Sizes that must be
// whole pixels (cells, tiles, borders) are floored where they are used.

// Of two shares of the window, the smaller: keeps a part inside tall and
// wide windows alike.
struct Fit {
    float ofWidth;
    float ofHeight;
    float In(glm::vec2 window) const { return std::min(window.x * ofWidth, window.y * ofHeight); }
};

// The boxes of the full-screen cards: close, Skip, the countdown, the "Ad" tag.
constexpr float CONTROL_SIDE = 0.1f;  // of S
constexpr float CONTROL_SIDE_MIN = 48;
constexpr float CONTROL_MARGIN = 0.3f;  // from the window's edges, of the control side
constexpr float CONTROL_BORDER = 1.0f / 24;  // of the box's height
constexpr float CONTROL_BORDER_MIN = 2;
constexpr float CONTROL_TEXT = 0.45f;  // glyph height, of the control side
constexpr float SKIP_WIDTH = 2.2f;  // of the control side
constexpr float COUNTDOWN_WIDTH = 2.8f;  // of the control side
constexpr float AD_TAG_HEIGHT = 0.6f;  // of the control side
constexpr float AD_TAG_WIDTH = 1.4f;  // of the tag's height
constexpr float AD_TAG_TEXT = 0.6f;  // of the tag's height
constexpr int CROSS_CELLS = 5;  // the close box's cross: a diagonal of 5 x 5 blocks
constexpr float CROSS_SPAN = 0.5f;  // of the box's side

// The head: an 8 x 8 block face, a row a string.
constexpr int HEAD_CELLS = 8;
constexpr std::string_view HEAD_ROWS[HEAD_CELLS] = {
    "HHHHHHHH", "HHHHHHHH", "HSSSSSSH", "SSSSSSSS", "SWPSSPWS", "SSSNNSSS", "SSMMMMSS", "SSSSSSSS",
};

// The banner strip.
constexpr float BANNER_ASPECT = 6.4f;  // width over height, within the two bounds
constexpr float BANNER_HEIGHT_MIN = 50;
constexpr float BANNER_HEIGHT_MAX = 0.12f;  // of H
constexpr float BANNER_EDGE = 1.0f / 28;  // the accent line along the top, of the strip's height
constexpr float BANNER_EDGE_MIN = 2;
constexpr float BANNER_HEAD = 0.7f;  // of the strip's height; what is left is its padding, also on the left
constexpr float BANNER_TAG = 0.28f;  // the "Ad" tag's height, of the strip's height
constexpr float BANNER_TITLE_END = 0.55f;  // where the title's box gives way to the tagline's
constexpr float BANNER_TITLE_TEXT = 0.3f;  // of the strip's height
constexpr float BANNER_TAGLINE_TEXT = 0.2f;  // of the strip's height

// The promo of the full-screen cards: a framed head, the title and the
// tagline, centred across.
struct PromoLayout {
    float top;  // of H
    Fit headWidth;
};
constexpr PromoLayout INTERSTITIAL_PROMO{0.2f, {0.55f, 0.32f}};
constexpr PromoLayout VIDEO_PROMO{0.28f, {0.4f, 0.22f}};
constexpr float PROMO_FRAME = 1.0f / 3;  // the accent frame round the head, of a head cell
constexpr float PROMO_FRAME_MIN = 2;
constexpr Fit PROMO_TITLE_TEXT{0.1f, 0.06f};
constexpr Fit PROMO_TAGLINE_TEXT{0.05f, 0.03f};
constexpr float PROMO_TEXT_MARGIN = 0.08f;  // either side of the text, of W
constexpr float PROMO_TITLE_GAP = 0.4f;  // between the frame and the title, of its glyph height
constexpr float PROMO_TITLE_BOX = 1.5f;  // of the title's glyph height
constexpr float PROMO_TAGLINE_BOX = 2.6f;  // of the tagline's glyph height: room for two lines

// The interstitial: a checked background, the promo, a row of the theme's
// colours (the palette of a skin).
constexpr float CHECKS_ACROSS = 12;
constexpr float CHECK_MIN = 8;
constexpr int SWATCH_COUNT = 6;
constexpr Fit SWATCH_SIDE{0.06f, 0.035f};
constexpr float SWATCH_GAP = 1.0f / 3;  // of a swatch's side
constexpr float SWATCH_ROW_TOP = 0.74f;  // of H

// The video card: columns of blocks sliding up and down at their own speeds
// behind a scrim panel with the promo, and a progress bar along the bottom.
constexpr float COLUMNS_ACROSS = 8;
constexpr float COLUMN_MIN = 8;
constexpr float ROW_PITCH = 2;  // of a column's width: a block and a gap
constexpr float BLOCK_INSET = 1.0f / 16;  // of a column's width
constexpr float BLOCK_INSET_MIN = 1;
constexpr float SPEED_SLOWEST = 0.6f;  // column widths a second
constexpr float SPEED_STEP = 0.35f;  // column widths a second
constexpr int SPEED_STEPS = 4;
constexpr int SPEED_SCATTER = 7;  // deals the steps out over the columns
constexpr float VIDEO_PANEL_SIDE = 0.08f;  // of W, either side
constexpr float VIDEO_PANEL_TOP = 0.24f;  // of H
constexpr float VIDEO_PANEL_BOTTOM = 0.7f;  // of H
constexpr float PROGRESS_HEIGHT = 1.0f / 160;  // of H
constexpr float PROGRESS_HEIGHT_MIN = 4;

float ControlSide(glm::vec2 window) {
    return std::max(CONTROL_SIDE_MIN, std::floor(std::min(window.x, window.y) * CONTROL_SIDE));
}
float ControlMargin(glm::vec2 window) { return std::floor(ControlSide(window) * CONTROL_MARGIN); }

// ---- Parts ----

ScreenRect Square(glm::vec2 topLeft, float side) { return {topLeft, topLeft + side}; }

void Head(ImDrawList& list, glm::vec2 topLeft, float cell, const Theme& t) {
    const glm::vec2 origin = glm::floor(topLeft);
    for (int y = 0; y < HEAD_CELLS; ++y) {
        for (int x = 0; x < HEAD_CELLS; ++x) {
            Color colour = t.skin;
            switch (HEAD_ROWS[y][static_cast<std::size_t>(x)]) {
                case 'H': colour = t.hair; break;
                case 'W': colour = t.eye; break;
                case 'P': colour = t.pupil; break;
                case 'N': colour = t.shade; break;
                case 'M': colour = t.mouth; break;
                default: break;
            }
            blocks::Fill(list, Square(origin + glm::vec2(x, y) * cell, cell), colour);
        }
    }
}

// Both diagonals of a CROSS_CELLS square of blocks, centred in `box`.
void Cross(ImDrawList& list, const ScreenRect& box, const Color& colour) {
    const float cell =
        std::max(1.0f, std::floor(std::min(box.size().x, box.size().y) * CROSS_SPAN / CROSS_CELLS));
    const glm::vec2 origin = glm::floor(box.center() - cell * CROSS_CELLS / 2.0f);
    for (int i = 0; i < CROSS_CELLS; ++i) {
        blocks::Fill(list, Square(origin + glm::vec2(i, i) * cell, cell), colour);
        blocks::Fill(list, Square(origin + glm::vec2(CROSS_CELLS - 1 - i, i) * cell, cell), colour);
    }
}

void Label(ImDrawList& list, const ScreenRect& box, std::string_view text, float pixels, Color colour,
           TextAlign align = TextAlign::Center) {
    pixel_font::Draw(list, box, text, {.pixels = pixels, .color = colour, .align = align, .shadow = true});
}

void AdTag(ImDrawList& list, glm::vec2 topLeft, float height) {
    const ScreenRect box{topLeft, topLeft + glm::vec2(height * AD_TAG_WIDTH, height)};
    blocks::Fill(list, box, SCRIM);
    Label(list, box, "Ad", height * AD_TAG_TEXT, WHITE_TEXT);
}

void ControlBox(ImDrawList& list, const ScreenRect& box) {
    blocks::Fill(list, box, SCRIM);
    blocks::Frame(list, box, std::max(CONTROL_BORDER_MIN, std::floor(box.size().y * CONTROL_BORDER)), WHITE);
}

void Promo(ImDrawList& list, glm::vec2 window, const PromoLayout& layout, const Theme& t) {
    const float cell = std::max(1.0f, std::floor(layout.headWidth.In(window) / HEAD_CELLS));
    const float head = HEAD_CELLS * cell;
    const glm::vec2 at{std::floor((window.x - head) * 0.5f), std::floor(window.y * layout.top)};
    const float frame = std::max(PROMO_FRAME_MIN, std::floor(cell * PROMO_FRAME));
    blocks::Fill(list, {at - frame, at + head + frame}, t.accent);
    Head(list, at, cell, t);

    const float titlePx = PROMO_TITLE_TEXT.In(window);
    const float tagPx = PROMO_TAGLINE_TEXT.In(window);
    const float margin = std::floor(window.x * PROMO_TEXT_MARGIN);
    float y = at.y + head + frame + titlePx * PROMO_TITLE_GAP;
    Label(list, {{margin, y}, {window.x - margin, y + titlePx * PROMO_TITLE_BOX}}, TITLE, titlePx, t.title);
    y += titlePx * PROMO_TITLE_BOX;
    Label(list, {{margin, y}, {window.x - margin, y + tagPx * PROMO_TAGLINE_BOX}}, t.tagline, tagPx, t.text);
}

}  // namespace

// ---- Cards ----

void DrawBanner(ImDrawList& list, glm::vec2 window, int theme) {
    const Theme& t = ThemeAt(theme);
    const float h = BannerHeight(window);
    const ScreenRect strip{{0.0f, window.y - h}, window};
    blocks::Fill(list, strip, t.background);
    blocks::Fill(list, {strip.min, {window.x, strip.min.y + std::max(BANNER_EDGE_MIN, std::floor(h * BANNER_EDGE))}},
                 t.accent);

    const float cell = std::max(1.0f, std::floor(h * BANNER_HEAD / HEAD_CELLS));
    const float pad = std::floor((h - HEAD_CELLS * cell) * 0.5f);
    Head(list, strip.min + pad, cell, t);

    const float tag = std::floor(h * BANNER_TAG);
    const float textLeft = pad * 2 + HEAD_CELLS * cell;
    const float textRight = window.x - pad * 2 - tag * AD_TAG_WIDTH;
    const float split = strip.min.y + h * BANNER_TITLE_END;
    Label(list, {{textLeft, strip.min.y + pad}, {textRight, split}}, TITLE, h * BANNER_TITLE_TEXT, t.title,
          TextAlign::Left);
    Label(list, {{textLeft, split}, {textRight, strip.max.y - pad}}, t.tagline, h * BANNER_TAGLINE_TEXT, t.text,
          TextAlign::Left);
    AdTag(list, {window.x - pad - tag * AD_TAG_WIDTH, strip.min.y + pad}, tag);
}

void DrawInterstitial(ImDrawList& list, glm::vec2 window, int theme) {
    const Theme& t = ThemeAt(theme);
    blocks::Fill(list, {{0.0f, 0.0f}, window}, t.background);
    const float check = std::max(CHECK_MIN, std::floor(window.x / CHECKS_ACROSS));
    for (int row = 0; static_cast<float>(row) * check < window.y; ++row) {
        for (int col = 0; static_cast<float>(col) * check < window.x; ++col) {
            if ((row + col) % 2 == 0) blocks::Fill(list, Square(glm::vec2(col, row) * check, check), t.tile);
        }
    }
    Promo(list, window, INTERSTITIAL_PROMO, t);

    const Color swatches[SWATCH_COUNT] = {t.hair, t.skin, t.accent, t.pupil, t.mouth, t.eye};
    const float side = std::floor(SWATCH_SIDE.In(window));
    const float gap = std::floor(side * SWATCH_GAP);
    const float rowWidth = SWATCH_COUNT * side + (SWATCH_COUNT - 1) * gap;
    const float y = std::floor(window.y * SWATCH_ROW_TOP);
    for (int i = 0; i < SWATCH_COUNT; ++i) {
        const float x = (window.x - rowWidth) * 0.5f + static_cast<float>(i) * (side + gap);
        blocks::Fill(list, Square({x, y}, side), swatches[i]);
    }

    AdTag(list, glm::vec2(ControlMargin(window)), std::floor(ControlSide(window) * AD_TAG_HEIGHT));
    const ScreenRect close = CloseBox(window);
    ControlBox(list, close);
    Cross(list, close, WHITE);
}

void DrawVideo(ImDrawList& list, glm::vec2 window, int theme, const VideoTime& time) {
    const Theme& t = ThemeAt(theme);
    blocks::Fill(list, {{0.0f, 0.0f}, window}, VIDEO_BACKGROUND);

    const Color palette[] = {t.accent, t.hair, t.skin, t.pupil, t.mouth, t.tile};
    constexpr int PALETTE = static_cast<int>(std::size(palette));
    const float column = std::max(COLUMN_MIN, std::floor(window.x / COLUMNS_ACROSS));
    const float pitch = ROW_PITCH * column;
    const float inset = std::max(BLOCK_INSET_MIN, std::floor(column * BLOCK_INSET));
    for (int col = 0; static_cast<float>(col) * column < window.x; ++col) {
        const float direction = col % 2 == 0 ? 1.0f : -1.0f;
        const float speed =
            SPEED_SLOWEST + SPEED_STEP * static_cast<float>((col * SPEED_SCATTER) % SPEED_STEPS);
        const float travel = direction * time.elapsed * column * speed;
        const int first = static_cast<int>(std::floor((-column - travel) / pitch));
        const int last = static_cast<int>(std::ceil((window.y - travel) / pitch));
        for (int n = first; n <= last; ++n) {
            const int shade = ((col + n) % PALETTE + PALETTE) % PALETTE;
            const glm::vec2 at{static_cast<float>(col) * column + inset,
                               static_cast<float>(n) * pitch + travel + inset};
            blocks::Fill(list, Square(at, column - 2 * inset), WithAlpha(palette[shade], VIDEO_BLOCK_ALPHA));
        }
    }

    blocks::Fill(list,
                 {{window.x * VIDEO_PANEL_SIDE, window.y * VIDEO_PANEL_TOP},
                  {window.x * (1 - VIDEO_PANEL_SIDE), window.y * VIDEO_PANEL_BOTTOM}},
                 SCRIM);
    Promo(list, window, VIDEO_PROMO, t);

    const float side = ControlSide(window);
    const float margin = ControlMargin(window);
    const ScreenRect countdown{glm::vec2(margin), glm::vec2(margin + side * COUNTDOWN_WIDTH, margin + side)};
    blocks::Fill(list, countdown, SCRIM);
    const int seconds = static_cast<int>(std::ceil(std::max(time.remaining, 0.0f)));
    Label(list, countdown, "Ad \xC2\xB7 " + std::to_string(seconds) + " s", side * CONTROL_TEXT, WHITE_TEXT);

    const ScreenRect skip = SkipBox(window);
    ControlBox(list, skip);
    Label(list, skip, "Skip", side * CONTROL_TEXT, WHITE_TEXT);

    const float bar = std::max(PROGRESS_HEIGHT_MIN, std::floor(window.y * PROGRESS_HEIGHT));
    const float played = time.length > 0 ? std::clamp(time.elapsed / time.length, 0.0f, 1.0f) : 1.0f;
    blocks::Fill(list, {{0.0f, window.y - bar}, window}, PROGRESS_TRACK);
    blocks::Fill(list, {{0.0f, window.y - bar}, {window.x * played, window.y}}, t.accent);
}

// ---- Geometry ----

float BannerHeight(glm::vec2 window) {
    return std::min(std::max(window.x / BANNER_ASPECT, BANNER_HEIGHT_MIN), window.y * BANNER_HEIGHT_MAX);
}

ScreenRect CloseBox(glm::vec2 window) {
    const float side = ControlSide(window);
    const float margin = ControlMargin(window);
    return {{window.x - margin - side, margin}, {window.x - margin, margin + side}};
}

ScreenRect SkipBox(glm::vec2 window) {
    const float side = ControlSide(window);
    const float margin = ControlMargin(window);
    return {{window.x - margin - std::floor(side * SKIP_WIDTH), margin}, {window.x - margin, margin + side}};
}

}  // namespace dl::house_ad_cards
