#pragma once
// UiSystem: lays out, hit-tests and draws the UI elements of a scene's
// canvases, and hands pointer and text input to buttons and input fields.
// It keeps no pointer into the scene between calls: every call that takes
// the scene walks it afresh, and the UiEvents answers come from a copy of
// the rectangles made by the last Layout().
//
// Elements: the objects below an active Canvas (the canvas object
// included), active in the hierarchy, in tree order within a canvas and
// canvases by sortOrder (Canvas.h); a later element draws over an earlier
// one. Each is placed by its UiRect (UiRect.h). An element takes pointer
// events when it has an Image whose raycastTarget is set, a Button or an
// InputField; the topmost such element under a point is the last one.
//
// Per frame, before the 3D taps (Engine's FrameHooks::ui, step 3):
// Layout(), HandlePointer(), HandleText(). Draw() in the draw step (8),
// between ImGui::NewFrame() and ImGui::Render(). Main thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Services.h"
#include "platform/UiEvents.h"
#include "platform/ui/UiRect.h"

struct ImDrawList;

namespace dl {

class Button;
class Canvas;
class PixelTexture;
class Renderer;
class Scene;
class SceneObject;

class UiSystem : public UiEvents {
public:
    // Lays out every canvas for a window of `windowSize` pixels with
    // `bottomInset` window pixels along the bottom edge kept clear of
    // content (the banner's strip; Canvas.h), both kept for the calls
    // below, and takes the copy UiEvents answers from.
    void Layout(Scene& scene, glm::vec2 windowSize, float bottomInset = 0.0f);

    // A press (input.pointerPressed) goes to the topmost element under the
    // pointer: its nearest button (itself or an ancestor) is pressed, its
    // nearest input field focused and every other field unfocused. A
    // release (`pointerReleased`, after the press when both happen in one
    // frame) releases every pressed button of the scene; the one that is
    // topmost under the pointer is clicked. The pointer position is kept for
    // IsPointerOverUiElement().
    void HandlePointer(Scene& scene, const InputState& input, bool pointerReleased);

    // Edits the focused active input field: `backspaces` characters off
    // the end, then `typed` (UTF-8) appended.
    void HandleText(Scene& scene, std::string_view typed, int backspaces);

    // Draws every element, images through renderer.TextureHandle(), text in
    // the pixel font. Lays out again first, so what is drawn is what is
    // active now.
    void Draw(Scene& scene, ImDrawList& list, Renderer& renderer);

    // Readying sprites: a GL driver may compile a shader variant at the
    // first draw with a texture of a new kind, which would stall the frame
    // in which a hidden panel first shows. After PrepareImages() (a scene
    // was loaded), each DrawHidden() but the first two (the scene's first
    // frame shows as soon as it can) draws up to HIDDEN_PER_FRAME sprites of
    // the scene's images that have not been drawn yet, active or not, as
    // one-pixel images clipped to a pixel outside the drawable, so that
    // nothing shows; once every sprite has been drawn it does nothing.
    // DrawHidden() goes where Draw() does.
    static constexpr int HIDDEN_PER_FRAME = 1;
    void PrepareImages();
    void DrawHidden(Scene& scene, ImDrawList& list, Renderer& renderer);
    bool preparingImages() const { return preparingImages_; }

    // UiEvents, from the last Layout().
    bool IsPointerOverUiElement() const override { return RaycastAll(pointer_) > 0; }
    int RaycastAll(glm::vec2 screen) const override;

    // Window pixels per GUI unit for the GUI pass: the scale of the lowest
    // active canvas, or of Canvas::DEFAULT_REFERENCE in a scene without
    // one (last Layout()).
    float guiScale() const { return guiScale_; }

    // For automation and tests.
    struct ButtonSpot {
        Button* button;
        ScreenRect rect;
    };
    // Active buttons with a call to a handler named `handler`, in draw
    // order.
    std::vector<ButtonSpot> FindButtonsBoundTo(Scene& scene, std::string_view handler,
                                               std::optional<int> argument = std::nullopt);
    // The topmost element taking pointer events under `screen`, or null.
    SceneObject* TopmostAt(Scene& scene, glm::vec2 screen);
    // Every element laid out afresh, in draw order, with its rectangle and
    // its canvas's scale (window pixels per reference pixel).
    struct Placement {
        SceneObject* object;
        ScreenRect rect;
        float scale;
    };
    std::vector<Placement> Placements(Scene& scene);

private:
    struct Element {
        SceneObject* object;
        Canvas* canvas;
        ScreenRect rect;
        bool takesPointer;
    };
    // Lays out and lists the elements in draw order.
    std::vector<Element> Collect(Scene& scene);
    static SceneObject* Topmost(const std::vector<Element>& elements, glm::vec2 screen);

    glm::vec2 window_{0.0f};
    float bottomInset_ = 0.0f;
    glm::vec2 pointer_{0.0f};
    float guiScale_ = 1.0f;
    std::vector<ScreenRect> targets_;
    bool preparingImages_ = false;
    int framesToWait_ = 0;
    std::vector<std::weak_ptr<const PixelTexture>> readied_;  // since PrepareImages()
};

}  // namespace dl
