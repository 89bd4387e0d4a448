/*
 * Turns float rectangles into solid whole-pixel fills on an ImGui draw list; a border is four such
 * fills, one along each side.
 */
#include "platform/ui/Blocks.h"

#include <imgui.h>

#include <cmath>

namespace dl::blocks {

void Fill(ImDrawList& list, const ScreenRect& r, const Color& color) {
    // Both edges are floored alike: 10.6 to 20.4 covers pixels 10 to 19, and a neighbour starting
    // at 20.4 goes on at 20.
    const glm::vec2 a = glm::floor(r.min);
    const glm::vec2 b = glm::floor(r.max);
    if (b.x <= a.x || b.y <= a.y) return;
    list.AddRectFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y),
                       ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a)));
}

void Frame(ImDrawList& list, const ScreenRect& r, float thickness, const Color& color) {
    Fill(list, {r.min, {r.max.x, r.min.y + thickness}}, color);
    Fill(list, {{r.min.x, r.max.y - thickness}, r.max}, color);
    Fill(list, {r.min, {r.min.x + thickness, r.max.y}}, color);
    Fill(list, {{r.max.x - thickness, r.min.y}, r.max}, color);
}

}  // namespace dl::blocks
