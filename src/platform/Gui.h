#pragma once
// The immediate-mode GUI pass. Components call these from OnGui(); the pass
// runs once a frame (step 7 of the frame, Scene.h). Rectangles are
// (x, y, width, height) in GUI units from the top-left corner of the screen,
// y growing downward; one GUI unit is one pixel of the scene's reference
// resolution scaled to the window. Main thread only.

#include <glm/glm.hpp>
#include <string_view>

#include "platform/PixelTexture.h"

namespace dl {

class Gui {
public:
    virtual ~Gui() = default;
    virtual void Box(Rect r, std::string_view text) = 0;
    // Begins a scrolling region showing `content` (in the region's own
    // coordinates) through `view`; returns the new scroll offset.
    virtual glm::vec2 BeginScrollView(Rect view, glm::vec2 scroll, Rect content) = 0;
    virtual void EndScrollView() = 0;
    // True in the pass in which the button was pressed (clicked).
    virtual bool Button(Rect r, std::string_view label) = 0;
};

class NullGui : public Gui {
public:
    void Box(Rect, std::string_view) override {}
    glm::vec2 BeginScrollView(Rect, glm::vec2 scroll, Rect) override { return scroll; }
    void EndScrollView() override {}
    bool Button(Rect, std::string_view) override { return false; }
};

}  // namespace dl
