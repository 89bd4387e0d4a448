#pragma once
// Canvas: the root of a tree of UI elements, laid out in reference pixels
// and scaled to the window.
//
// Scaling: the reference resolution is the least area, in reference
// pixels, the layout needs. With the safe part of the window (the window
// less the strip kept along its bottom edge, Layout's bottomInset),
// scale = min(safeW / refW, safeH / refH), so the whole reference area
// always fits above that strip; the canvas then spans window / scale
// reference pixels. Elements anchored to the canvas edges follow the window
// edges; elements anchored to the centre stay centred.
//
// The safe area, where the content goes (UiRect::safeArea): the canvas
// above the bottom strip, at most refW wide and centred across, so a wide
// window shows the layout in a column down its middle and nothing is laid
// out under the strip. Full-window pieces (dimming, the fader) stay on the
// canvas itself.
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
    // The phone screen the app's UI is designed for: the reference of a
    // canvas the scene description gives none, and of the GUI pass of a
    // scene without canvases.
    static constexpr glm::vec2 DEFAULT_REFERENCE{1080.0f, 1920.0f};

    glm::vec2 referenceResolution = DEFAULT_REFERENCE;
    int sortOrder = 0;

    static void Describe(ClassBuilder<Canvas>& c);

    // Window pixels per reference pixel; 1 for a degenerate reference or
    // window.
    static float ScaleFor(glm::vec2 reference, glm::vec2 window);

    // The canvas rectangle (canvas space) for `window` with `bottomInset`
    // window pixels kept clear along the bottom edge, and the scale and
    // safe area (canvas space) it was laid out with; set by
    // UiSystem::Layout().
    Rect LayOut(glm::vec2 window, float bottomInset);
    float scale() const { return scale_; }
    const Rect& safeArea() const { return safeArea_; }

private:
    float scale_ = 1.0f;
    Rect safeArea_;
};

}  // namespace dl
