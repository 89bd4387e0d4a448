#pragma once
// Where the two figures' boxes are, for framing them and for finding them on
// screen.
//
// Catalogue figure: the six boxes of its arm model (SkinBoxes.h; the mesh
// its renderer draws tells which) posed by the Animator on its object.
// Showcase figure: the faces of its Body and the voxels of the swords shown
// in its hand; the pedestal and the number above it are not the figure.
// Main thread only.

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace dl {

struct AnimatorController;
class Character;
class CubeDude;
class ResourceStore;

// An axis-aligned box.
struct Bounds3 {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    std::array<glm::vec3, 8> Corners() const;
};

// World corners of the catalogue figure's boxes as posed now, eight a box.
std::vector<glm::vec3> FigureCorners(const CubeDude& figure);

// Figure-space bounds (figure pixels, AnimationClip.h) of the classic
// figure's boxes over the idle clip and every trigger's clip of
// `controller` (the rest pose when it has none), sampled every `step`
// seconds and at each clip's end, widened by `slack` pixels on every side
// for the blend between clips, which passes through poses of neither.
Bounds3 ClipReach(const AnimatorController& controller, float step, float slack);

// World corners of the showcase figure's active faces and swords (the
// voxels of each sword's opaque pixels). A sword whose sprite cannot be
// loaded is left out.
std::vector<glm::vec3> ShowcaseCorners(const Character& figure, ResourceStore& resources);

}  // namespace dl
