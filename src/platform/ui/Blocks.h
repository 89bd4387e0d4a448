#pragma once
// Solid blocks for art drawn in code: rectangles whose edges are floored to
// whole window pixels, so neighbouring blocks meet without gaps or blurred
// seams at any window size. Drawn between ImGui::NewFrame() and
// ImGui::Render() on any draw list ImGui hands out. Main thread only.

#include "platform/Color.h"
#include "platform/ui/UiRect.h"

struct ImDrawList;

namespace dl::blocks {

// Fills `r`; nothing when it is empty once snapped.
void Fill(ImDrawList& list, const ScreenRect& r, const Color& color);
// A border `thickness` pixels wide along the inside of `r`.
void Frame(ImDrawList& list, const ScreenRect& r, float thickness, const Color& color);

}  // namespace dl::blocks
