#pragma once
// Where the showcase figure draws a box face: a quad turned outward by
// FACE_TURNS, stretched over the face and moved out onto it, about the box's
// centre, in figure pixels. The showcase figure's prefab (tools/figuregen)
// is written from it, and its Body reshapes its arms with it (Body.h).

#include <glm/glm.hpp>

#include "platform/Mesh.h"
#include "skin/SkinBoxes.h"

namespace dl::skin {

// The quad of a face whose block lies on it mirrored top to bottom
// (FaceUv): the "Quad" (platform/Mesh.h) with its texture so mirrored. One
// of the skin model's meshes (AddSkinMeshes in FigureMesh.h).
inline constexpr const char* MIRRORED_QUAD_MESH = "MirroredQuad";
Mesh BuildMirroredQuad();

struct FaceQuad {
    glm::vec3 position;  // about the box's centre
    glm::vec3 euler;
    glm::vec3 scale;
    const char* mesh;  // "Quad" or MIRRORED_QUAD_MESH, as FaceUv lays the face's block
};

// Face `face` of `box` in `layer`: the second layer's box is
// `secondLayerGap` larger on every side than the first's.
FaceQuad FaceQuadOf(const SkinBox& box, SkinLayer layer, Face face);

// The box's centre on the figure.
constexpr glm::vec3 BoxCentre(const SkinBox& box) {
    return glm::vec3(box.minCorner) + glm::vec3(box.size) * 0.5f;
}

}  // namespace dl::skin
