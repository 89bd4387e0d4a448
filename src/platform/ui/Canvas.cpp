#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/ComponentClass.h"

namespace dl {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
    c.Field("referenceResolution", &Canvas::referenceResolution).Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFor(glm::vec2 reference, glm::vec2 window) {
    if (!(reference.x > 0 && reference.y > 0 && window.x > 0 && window.y > 0)) return 1.0f;
    return std::min(window.x / reference.x, window.y / reference.y);
}

Rect Canvas::LayOut(glm::vec2 window) {
    scale_ = ScaleFor(referenceResolution, window);
    return {0.0f, 0.0f, window.x / scale_, window.y / scale_};
}

}  // namespace dl
