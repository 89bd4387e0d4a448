#pragma once
// ImGuiGui: the GUI pass (Gui.h) on Dear ImGui. GUI units become window
// pixels by the scale given to BeginPass() (UiSystem::guiScale()), from the
// window's top-left corner. Everything is drawn in one borderless,
// transparent ImGui window covering the display, above the UI that
// UiSystem draws into the background draw list.
//
// Input is ImGui's mouse, which the caller feeds from InputState before
// ImGui::NewFrame(): io.MousePos = pointer, io.MouseDown[0] = pressed or
// held. A button is pressed on release over it after going down on it
// (ImGui's rule), so a scripted click is one frame down and a later frame
// up. A scroll view scrolls by dragging inside it, its content following
// the pointer; a drag longer than DRAG_SLOP presses no button on release.
// ImGui's scrollbar shows beside it and can be dragged too. A button's label
// is sized as a UI label is (pixel_font::FittedSize): never wrapped by the
// rounding to the font's multiples.
//
// Needs no renderer backend: an ImGui context with a built font atlas
// (UiContext) and io.DisplaySize are enough. Per frame:
// ImGui::NewFrame(), BeginPass(), the GUI pass (OnGui, step 7),
// ImGui::Render(). Gui calls outside a pass do nothing, and every
// BeginScrollView needs its EndScrollView in the same pass. Main thread
// only.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/Gui.h"

namespace dl {

class ImGuiGui : public Gui {
public:
    static constexpr float DRAG_SLOP = 20.0f;   // GUI units
    static constexpr float LABEL_SIZE = 48.0f;  // GUI units; 0.6 of a smaller box's height
    static constexpr float SCROLLBAR_WIDTH = 16.0f;  // GUI units, inside the view

    // Opens the pass of the current ImGui frame.
    void BeginPass(float scale);

    void Box(Rect r, std::string_view text) override;
    glm::vec2 BeginScrollView(Rect view, glm::vec2 scroll, Rect content) override;
    void EndScrollView() override;
    bool Button(Rect r, std::string_view label) override;

private:
    struct Placed {
        glm::vec2 min, max;  // screen pixels
    };
    bool InPass() const;
    // Opens the screen window unless a scroll view is open; Leave() closes
    // what Enter() opened.
    void Enter();
    void Leave();
    // Moves ImGui's cursor to `r`'s corner in the innermost region.
    Placed Place(const Rect& r) const;

    int passFrame_ = -1;  // ImGui frame count of the open pass
    float scale_ = 1.0f;
    int nextId_ = 0;
    std::vector<glm::vec2> origins_;  // content origin of each open scroll view (GUI units)
    unsigned int dragView_ = 0;       // ImGui id of the view the pointer went down in
    float dragDistance_ = 0.0f;       // GUI units dragged since the pointer went down
};

}  // namespace dl
