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
// The free part is the window (the view's panel, which spans it) less a
// band along one edge for each element of the view's clear list that is
// active and reaches into it: the band from that edge to the element's far
// side, on the edge that lets the figures come nearest; then a margin of
// FRAME_MARGIN of the window height inside. Along the free part's tighter
// direction the figures touch its edges; along the other they are centred.
// The camera keeps its field of view; nothing else of it changes.
//
// Without a wired manager, a Camera on its object, or a laid-out panel,
// it leaves the camera where it is. Main thread only.

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "skin/FigureBounds.h"

namespace dl {

template <class T>
class ClassBuilder;
struct AnimatorController;
class CubeDude;
class SceneMainManager;
class UiRect;

class CameraFraming : public Component {
public:
    static constexpr float FRAME_MARGIN = 0.015f;
    static constexpr int PRISM_SIDES = 16;

    SceneMainManager* manager = nullptr;
    std::vector<UiRect*> pageClear;  // UI of the page view kept clear of figures
    std::vector<UiRect*> showClear;  // UI of the skin view kept clear of the figure
    glm::vec2 cellSize{2.4f, 4.4f};  // across and deep, between the page's figures
    float pagePitch = 45;
    float showPitch = 5;

    static void Describe(ClassBuilder<CameraFraming>& c);

protected:
    void Update() override;

private:
    std::vector<CubeDude*> ShownFigures() const;
    // Places `figures` under their parent in rows of `columns`, slot order
    // from the back row's left, each row centred, the block centred on the
    // parent.
    void Arrange(const std::vector<CubeDude*>& figures, int columns) const;
    std::vector<glm::vec3> PagePoints(const std::vector<CubeDude*>& figures);
    std::vector<glm::vec3> ShowPoints() const;

    std::map<const AnimatorController*, Bounds3> reach_;
};

}  // namespace dl
