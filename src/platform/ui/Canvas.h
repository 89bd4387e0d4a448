#pragma once
// Canvas: the root of a tree of UI elements, laid out in reference pixels
// and scaled to the window.
//
// Scaling: scale = min(windowW / refW, windowH / refH), so the whole
// reference area always fits in the window; the canvas then spans
// window / scale reference pixels, which is the reference size along one
// axis and more along the other. Elements anchored to the canvas edges
// follow the window edges; elements anchored to the centre stay centred.
//
// Canvases draw in ascending sortOrder (ties in tree order), and a higher
// canvas takes pointer events before a lower one. The canvas object is
// itself the first element, spanning the whole canvas (a UiRect on it is
// laid out so). A Canvas below another canvas is an ordinary element of
// that canvas. Main thread only.

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/PixelTexture.h"

namespace dl {

template <class T>
class ClassBuilder;

class Canvas : public Component {
public:
    // The phone screen the app's UI is designed for.
    static constexpr glm::vec2 DEFAULT_REFERENCE{1080.0f, 1920.0f};

    glm::vec2 referenceResolution = DEFAULT_REFERENCE;
    int sortOrder = 0;

    static void Describe(ClassBuilder<Canvas>& c);

    // Window pixels per reference pixel; 1 for a degenerate reference or
    // window.
    static float ScaleFor(glm::vec2 reference, glm::vec2 window);

    // The canvas rectangle (canvas space) for `window`, and the scale it
    // was laid out with; set by UiSystem::Layout().
    Rect LayOut(glm::vec2 window);
    float scale() const { return scale_; }

private:
    float scale_ = 1.0f;
};

}  // namespace dl
