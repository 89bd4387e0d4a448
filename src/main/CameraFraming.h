#pragma once
// CameraFraming: places the main scene's camera, on whose object it sits, so
// that the figures of the view on show fill the part of the window its UI
// leaves free. Every frame (after the camera rig has turned and the UI was
// laid out):
//
// - Page view (the manager's panelIndex active): the shown catalogue
//   figures, placed under their parent in rows `cellSize` apart (across,
//   deep), as many a row as lets them come nearest, each taken as the box
//   its boxes reach over every clip of its Animator (ClipReach,
//   FigureBounds.h), seen at `pagePitch` degrees down, facing +z whatever
//   the rig's turn: the page never turns.
// - Skin view (characterShow active): the showcase figure with its sword,
//   taken as the circles its corners sweep as its body spins about its
//   vertical axis (each held by a polygon of PRISM_SIDES tangents), seen at
//   `showPitch` degrees down from the rig's current heading, so the rig
//   turns the camera about the figure.
//
// The free part is a rectangle of the window (`window`: an element
// spanning it, such as its canvas's own) that meets no active element of
// the view's clear list and crosses the window's middle, so the figures
// stay across the centre: of the largest such rectangles, the one that lets
// the figures come nearest; then a margin of FRAME_MARGIN of the window
// height inside. Along the free part's tighter direction the figures touch
// its edges; along the other they are centred.
//
// The camera keeps its field of view; nothing else of it changes. A frame
// whose inputs (window, clear rectangles, lens, the shown figures' place or
// the showcase's spin profile) are those of the last framing reuses it.
//
// Without a wired manager and window, a Camera on its object, or a laid-out
// window, it leaves the camera where it is. Main thread only.

#include <map>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/ui/UiRect.h"
#include "skin/FigureBounds.h"

namespace dl {

template <class T>
class ClassBuilder;
struct AnimatorController;
class CubeDude;
class SceneMainManager;

class CameraFraming : public Component {
public:
    static constexpr float FRAME_MARGIN = 0.015f;
    static constexpr int PRISM_SIDES = 16;

    SceneMainManager* manager = nullptr;
    UiRect* window = nullptr;        // spans the window
    std::vector<UiRect*> pageClear;  // UI of the page view kept clear of figures
    std::vector<UiRect*> showClear;  // UI of the skin view kept clear of the figure
    glm::vec2 cellSize{2.4f, 4.4f};  // across and deep, between the page's figures
    float pagePitch = 45;
    float showPitch = 5;

    static void Describe(ClassBuilder<CameraFraming>& c);

protected:
    void Update() override;

private:
    // What a framing follows from: the same inputs frame the same.
    struct Inputs {
        bool page = false;
        ScreenRect window;
        std::vector<ScreenRect> clear;  // the clear list's active elements
        float fieldOfView = 0;
        float pitch = 0;
        int figures = 0;                      // page view: how many are shown
        glm::mat4 place{1.0f};                // page view: their parent's world matrix
        std::vector<glm::vec2> profile;       // skin view: SpinProfile
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    // A framing: the page's columns and the camera's world position, or the
    // skin view's camera position from the spin axis in the rig's heading.
    struct Framed {
        int columns = 0;
        glm::vec3 position{0.0f};
    };

    std::vector<CubeDude*> ShownFigures() const;
    // Places `figures` under their parent in rows of `columns`, slot order
    // from the back row's left, each row centred, the block centred on the
    // parent.
    void Arrange(const std::vector<CubeDude*>& figures, int columns) const;
    std::vector<glm::vec3> PagePoints(const std::vector<CubeDude*>& figures);
    // The upper hull of the (height, radius) of the showcase's corners
    // about its vertical axis through `axis`.
    std::vector<glm::vec2> SpinProfile(glm::vec3 axis) const;
    std::optional<Framed> Frame(const Inputs& in, const std::vector<CubeDude*>& figures);

    std::map<const AnimatorController*, Bounds3> reach_;
    std::optional<Inputs> inputs_;
    std::optional<Framed> framed_;
};

}  // namespace dl
