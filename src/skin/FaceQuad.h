#pragma once
// Where the showcase figure draws a box face: a "Quad" (platform/Mesh.h)
// turned outward by FACE_TURNS, stretched over the face and moved out onto
// it, about the box's centre, in figure pixels. The showcase figure's prefab
// (tools/figuregen) is written from it, and its Body reshapes its arms with
// it (Body.h).

#include <glm/glm.hpp>

#include "skin/SkinBoxes.h"

namespace dl::skin {

struct FaceQuad {
    glm::vec3 position;  // about the box's centre
    glm::vec3 euler;
    glm::vec3 scale;
};

// Face `face` of `box` in `layer`: the second layer's box is
// `secondLayerGap` larger on every side than the first's.
FaceQuad FaceQuadOf(const SkinBox& box, SkinLayer layer, Face face);

// The box's centre on the figure.
constexpr glm::vec3 BoxCentre(const SkinBox& box) {
    return glm::vec3(box.minCorner) + glm::vec3(box.size) * 0.5f;
}

}  // namespace dl::skin
