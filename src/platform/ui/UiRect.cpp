/*
 * Exposes the layout fields to scene descriptions and computes an element's rectangle from its
 * parent's.
 */
#include "platform/ui/UiRect.h"

#include "platform/ComponentClass.h"

namespace dl {

void UiRect::Describe(ClassBuilder<UiRect>& c) {
    c.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta)
        .Field("safeArea", &UiRect::safeArea);
}

// For a 200x100 parent at the origin, anchors (0,0)-(1,1), pivot 0.5 and sizeDelta (-20,-20) give
// size 180x80 and corner (100,50) - (90,40) = (10,10), an inset of 10 on each side.
Rect UiRect::Place(const Rect& parent) const {
    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 extent{parent.width, parent.height};
    const glm::vec2 a0 = origin + anchorMin * extent;
    const glm::vec2 a1 = origin + anchorMax * extent;
    const glm::vec2 size = (a1 - a0) + sizeDelta;
    const glm::vec2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
    const glm::vec2 corner = pivotPoint - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

}  // namespace dl
