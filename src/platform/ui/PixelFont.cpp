#include "platform/ui/PixelFont.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dl::pixel_font {

void AddTo(ImFontAtlas& atlas) {
    ImFontConfig cfg;
    cfg.SizePixels = static_cast<float>(DESIGN_SIZE);
    // One sample per pixel and whole-pixel advances: each font pixel is one
    // texel, and every glyph corner and advance a whole number of them.
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    atlas.AddFontDefault(&cfg);
}

float SizeFor(float pixels) {
    const int k = std::clamp(static_cast<int>(std::lround(pixels / DESIGN_SIZE)), 1, MAX_MULTIPLE);
    return static_cast<float>(DESIGN_SIZE * k);
}

namespace {

struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Breaks [begin, end) into lines no wider than `wrap` (a single word wider
// than that gets a line of its own and is clipped).
std::vector<Line> BreakLines(ImFont& font, float size, const char* begin, const char* end, float wrap) {
    std::vector<Line> lines;
    const float scale = size / font.FontSize;
    const char* s = begin;
    while (s < end) {
        const char* newline = std::find(s, end, '\n');
        const char* cut = wrap > 0 ? font.CalcWordWrapPositionA(scale, s, newline, wrap) : newline;
        if (cut == s && s < newline) {  // always make progress, by one whole character
            ++cut;
            while (cut < newline && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80) ++cut;
        }
        // Spaces at a wrap belong to neither line; elsewhere they are text
        // (an input field's caret moves past a typed space).
        const char* lineEnd = cut;
        if (cut < newline) {
            while (lineEnd > s && (lineEnd[-1] == ' ' || lineEnd[-1] == '\t')) --lineEnd;
        }
        lines.push_back({s, lineEnd, font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, lineEnd).x});
        s = cut;
        if (s < end && *s == '\n') {
            ++s;
            if (s == end) lines.push_back({s, s, 0.0f});  // a trailing break opens a line
        } else {
            while (s < newline && (*s == ' ' || *s == '\t')) ++s;
        }
    }
    return lines;
}

ImFont& AtlasFont() { return *ImGui::GetIO().Fonts->Fonts[0]; }

ImU32 ToU32(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

float FittedSize(std::string_view text, const ScreenRect& box, float pixels) {
    float size = SizeFor(pixels);
    if (size <= pixels || text.empty()) return size;
    ImFont& font = AtlasFont();
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float wrap = box.size().x;
    const auto asked = static_cast<float>(BreakLines(font, pixels, begin, end, wrap).size());
    const bool fitsHeight = asked * pixels <= box.size().y;
    while (size > DESIGN_SIZE) {
        const auto lines = static_cast<float>(BreakLines(font, size, begin, end, wrap).size());
        if (lines <= asked && (!fitsHeight || lines * size <= box.size().y)) break;
        size -= DESIGN_SIZE;
    }
    return size;
}

TextEnd Draw(ImDrawList& list, const ScreenRect& box, std::string_view text, const TextStyle& style) {
    ImFont* font = &AtlasFont();
    const float size = SizeFor(style.pixels);
    const char* begin = text.data();
    std::vector<Line> lines = BreakLines(*font, size, begin, begin + text.size(), box.size().x);
    if (lines.empty()) lines.push_back({begin, begin, 0.0f});

    const float height = size * static_cast<float>(lines.size());
    float y = box.min.y + (box.size().y - height) * 0.5f;
    if (height > box.size().y) y = style.showEnd ? box.max.y - height : box.min.y;
    const float pixel = size / DESIGN_SIZE;
    const Color shade{style.color.r * 0.25f, style.color.g * 0.25f, style.color.b * 0.25f, style.color.a};

    TextEnd end;
    list.PushClipRect(ImVec2(box.min.x, box.min.y), ImVec2(box.max.x, box.max.y), true);
    for (const Line& line : lines) {
        float x = box.min.x;
        if (style.align == TextAlign::Center) x += (box.size().x - line.width) * 0.5f;
        if (style.align == TextAlign::Right) x += box.size().x - line.width;
        const ImVec2 at(std::round(x), std::round(y));
        if (line.begin != line.end) {
            if (style.shadow) {
                list.AddText(font, size, ImVec2(at.x + pixel, at.y + pixel), ToU32(shade), line.begin,
                             line.end);
            }
            list.AddText(font, size, at, ToU32(style.color), line.begin, line.end);
        }
        end = {{at.x + line.width, at.y}, size};
        y += size;
    }
    list.PopClipRect();
    return end;
}

}  // namespace dl::pixel_font
