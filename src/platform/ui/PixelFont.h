#pragma once
// The pixel font of the UI and the GUI pass: Dear ImGui's built-in
// ProggyClean, rasterised once at its 13-pixel design size with one sample
// per pixel and drawn at whole multiples of it, so each font pixel is a
// solid k x k block of window pixels. Text is drawn at the multiple nearest
// the size asked for, at whole-pixel positions; the renderer samples the
// font atlas nearest (GlRenderer), which keeps the blocks crisp at every
// window size.
//
// Needs a current ImGui context whose default font is this one (UiContext).
// Drawing functions run between ImGui::NewFrame() and ImGui::Render(), on a
// draw list whose current texture is the font atlas (any list ImGui hands
// out). Main thread only.

#include <string_view>

#include "platform/Color.h"
#include "platform/ui/UiRect.h"

struct ImDrawList;
struct ImFontAtlas;

namespace dl {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float pixels = 13;  // wanted glyph height in window pixels
    Color color;
    TextAlign align = TextAlign::Left;
    // A copy one font pixel down and to the right, at a quarter of the
    // brightness, behind the text.
    bool shadow = false;
    // When the text is taller than its box: show its last lines (an input
    // field's caret) instead of its first.
    bool showEnd = false;
};

namespace pixel_font {

inline constexpr int DESIGN_SIZE = 13;
inline constexpr int MAX_MULTIPLE = 8;

// Adds the font to `atlas`, ahead of any other font: the default font.
void AddTo(ImFontAtlas& atlas);
// The nearest whole multiple of DESIGN_SIZE to `pixels`, at least 1 and at
// most MAX_MULTIPLE times.
float SizeFor(float pixels);
// The glyph height for a label `text` asked to be `pixels` tall inside
// `box`: SizeFor(pixels), one multiple smaller at a time (not below 1)
// while rounding up would break it into more lines than at `pixels` itself
// or make lines that fit the box's height at `pixels` overflow it. So a
// label that fits its box at the size asked is never wrapped or clipped
// by the rounding.
float FittedSize(std::string_view text, const ScreenRect& box, float pixels);

// Where a character typed after the text would go: the top-left corner of
// its cell, and the line height.
struct TextEnd {
    glm::vec2 at{0.0f};
    float lineHeight = 0;
};

// Draws `text` inside `box` at SizeFor(style.pixels): words wrap at the box width (explicit '\n'
// breaks too), each line aligned by `style.align`, the block centred
// vertically when it fits, and everything clipped to the box. Empty text
// draws nothing and ends where a first character would be.
TextEnd Draw(ImDrawList& list, const ScreenRect& box, std::string_view text, const TextStyle& style);

}  // namespace pixel_font
}  // namespace dl
