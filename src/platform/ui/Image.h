#pragma once
// Image: a sprite, or without one a solid rectangle, stretched over its
// element's rectangle and multiplied by `color`.
//
// fillAmount (0..1) shows only the left part of the image, cut
// horizontally: the sprite's pixels are not squeezed, the right part is
// simply not drawn. cornerRadius (reference pixels) rounds the corners of
// whatever is drawn, so a rounded bar stays rounded as it fills.
//
// raycastTarget: whether the image takes pointer events (UiSystem); a
// full-screen fade sets it false so that presses pass through it. Main
// thread only.

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRect.h"

namespace dl {

template <class T>
class ClassBuilder;
struct UiDraw;

class Image : public Component {
public:
    Color color;
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;
    bool raycastTarget = true;

    static void Describe(ClassBuilder<Image>& c);

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }

    // `tint` multiplies `color` (a button's pressed or disabled look).
    void Draw(UiDraw& d, const ScreenRect& box, const Color& tint) const;

private:
    Sprite sprite_;
};

}  // namespace dl
