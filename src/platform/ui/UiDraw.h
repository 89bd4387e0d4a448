#pragma once
// What UI components draw with, handed out by UiSystem::Draw(). Valid for
// the duration of that call only.

struct ImDrawList;

namespace dl {

class Renderer;

struct UiDraw {
    ImDrawList& list;
    Renderer& renderer;
    float scale;  // window pixels per reference pixel of the element's canvas
};

}  // namespace dl
