/*
 * Fits the reference area into the window above the bottom inset, then derives canvas and safe
 * area from that scale.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/ComponentClass.h"

namespace dl {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
    c.Field("referenceResolution", &Canvas::referenceResolution).Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFor(glm::vec2 reference, glm::vec2 window) {
    // The negated test also catches NaN.
    if (!(reference.x > 0 && reference.y > 0 && window.x > 0 && window.y > 0)) return 1.0f;
    return std::min(window.x / reference.x, window.y / reference.y);
}

Rect Canvas::LayOut(glm::vec2 window, float bottomInset) {
    const float inset = std::clamp(bottomInset, 0.0f, window.y);
    scale_ = ScaleFor(referenceResolution, {window.x, window.y - inset});
    const Rect canvas{0.0f, 0.0f, window.x / scale_, window.y / scale_};
    const float insetUnits = inset / scale_;
    const float width = referenceResolution.x > 0 ? std::min(canvas.width, referenceResolution.x) : canvas.width;
    // With a 1080 x 1920 reference, a 1920 x 1080 window and no inset, scale is 0.5625, the canvas
    // 3413 units wide and the column starts at 1167.
    safeArea_ = {(canvas.width - width) * 0.5f, insetUnits, width, canvas.height - insetUnits};
    return canvas;
}

}  // namespace dl
