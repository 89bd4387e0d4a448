#pragma once
// UiRect: where a UI element sits inside its parent's rectangle, in the
// anchored-rectangle model. Canvas space is reference pixels with the
// origin at the bottom-left of the canvas and y growing upward (as Rect and
// PixelTexture have it).
//
// For a parent rectangle P:
//   anchor corners   A0 = P.min + anchorMin * P.size,  A1 = P.min + anchorMax * P.size
//   size             (A1 - A0) + sizeDelta
//   pivot point      A0 + (A1 - A0) * pivot + anchoredPosition
// and the rectangle is placed so that its own `pivot` (0..1 inside it) lies
// on the pivot point. Equal anchors give a fixed-size element; anchors
// (0,0)-(1,1) with sizeDelta 0 fill the parent.
//
// With `safeArea` set, the element is placed inside its canvas's safe area
// (Canvas.h) instead of its parent's rectangle; its children follow it as
// usual.
//
// UiSystem::Layout() writes rect() and screenRect(); until the first
// layout both are empty. The object's Transform plays no part in UI layout.
// An object below a canvas without a UiRect fills its parent. Main thread
// only.

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/PixelTexture.h"

namespace dl {

template <class T>
class ClassBuilder;

// A rectangle in window pixels, origin at the top-left, y growing downward.
struct ScreenRect {
    glm::vec2 min{0.0f};  // top-left corner
    glm::vec2 max{0.0f};  // bottom-right corner

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges min inclusive, max exclusive, so neighbours never share a point.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    bool safeArea = false;

    static void Describe(ClassBuilder<UiRect>& c);

    // This element's rectangle inside `parent` (both in canvas space).
    Rect Place(const Rect& parent) const;

    // Results of the last layout.
    const Rect& rect() const { return rect_; }
    const ScreenRect& screenRect() const { return screenRect_; }
    void SetLaidOut(const Rect& canvasRect, const ScreenRect& screen) {
        rect_ = canvasRect;
        screenRect_ = screen;
    }

private:
    Rect rect_;
    ScreenRect screenRect_;
};

}  // namespace dl
