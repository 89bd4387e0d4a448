/*
 * Turns the box table into one mesh per arm model and adds these to the mesh library with the
 * mirrored quad. BuildFigureMesh gives each box its own bone and six faces, taking texture
 * coordinates from SkinUv. The check below stops the build if either table's bone names or order
 * depart from FIGURE_BONES.
 */
#include "skin/FigureMesh.h"

#include <string_view>

#include "platform/AnimationClip.h"
#include "skin/FaceQuad.h"
#include "skin/SkinLayout.h"

namespace dl {

// The Animator poses the meshes' bones by name.
static_assert([] {
    for (const auto* boxes : {&skin::SKIN_BOXES, &skin::SLIM_SKIN_BOXES}) {
        if (boxes->size() != FIGURE_BONES.size()) return false;
        for (std::size_t i = 0; i < boxes->size(); ++i) {
            if (std::string_view((*boxes)[i].bone) != FIGURE_BONES[i]) return false;
        }
    }
    return true;
}());

// `face` of `block` (FaceUv) in the skin's texture coordinates.
static UvRect SkinUv(PixelRect block, skin::Face face) {
    const glm::vec2 at{block.x, block.y};
    const glm::vec2 size{block.width, block.height};
    const UvRect within = skin::FaceUv(face);
    const float skinSize = skin::SKIN_SIZE;
    // The head's front block (8, 48, 8, 8) becomes (0.125, 0.75) to (0.25, 0.875). For the bottom
    // face min.y exceeds max.y, which carries the mirroring through.
    return {(at + within.min * size) / skinSize, (at + within.max * size) / skinSize};
}

Mesh BuildFigureMesh(skin::ArmModel model) {
    Mesh mesh;
    for (const skin::SkinBox& box : skin::SkinBoxesOf(model)) {
        // Read before the name is appended, so it is the index the new bone gets.
        const int bone = static_cast<int>(mesh.bones.size());
        mesh.bones.emplace_back(box.bone);
        const glm::vec3 size = glm::vec3(box.size) * FIGURE_PIXEL;
        const glm::vec3 centre = glm::vec3(box.minCorner) * FIGURE_PIXEL + size * 0.5f;
        for (std::size_t f = 0; f < skin::FACES.size(); ++f) {
            const skin::Face face = skin::FACES[f];
            const PixelRect block = skin::FaceRect(box, skin::SkinLayer::First, face);
            AddBoxFace(mesh, static_cast<int>(f), centre, size, SkinUv(block, face), bone);
        }
    }
    return mesh;
}

Status AddSkinMeshes(MeshLibrary& meshes) {
    // The first failure ends the call; meshes added before it stay in the library.
    if (auto added = meshes.Add(skin::MIRRORED_QUAD_MESH, skin::BuildMirroredQuad()); !added) {
        return added;
    }
    for (const skin::ArmModel model : {skin::ArmModel::Classic, skin::ArmModel::Slim}) {
        if (auto added = meshes.Add(FigureMeshName(model), BuildFigureMesh(model)); !added) return added;
    }
    return {};
}

}  // namespace dl
