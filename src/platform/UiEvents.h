#pragma once
// The UI event system as the 3D side sees it: whether the primary pointer is
// over a UI element, and a raycast of a screen point against every UI element
// that takes pointer events. The UI toolkit implements it; NoUiEvents stands
// in when a scene has no UI. Main thread only.

#include <glm/glm.hpp>

namespace dl {

class UiEvents {
public:
    virtual ~UiEvents() = default;
    virtual bool IsPointerOverUiElement() const = 0;
    // Number of UI elements taking pointer events under `screen` (window
    // pixels, origin top-left).
    virtual int RaycastAll(glm::vec2 screen) const = 0;
};

class NoUiEvents : public UiEvents {
public:
    bool IsPointerOverUiElement() const override { return false; }
    int RaycastAll(glm::vec2) const override { return 0; }
};

}  // namespace dl
