#pragma once
// The catalogue figure's meshes, one for each arm model, made from the box
// table (SkinBoxes.h): the six first-layer boxes at their places on the
// figure, in scene units (FIGURE_PIXEL a pixel, so the figure stands 2 units
// tall, feet at y = 0), one bone per box in SKIN_BOXES order, named as the
// Animator names them (it turns them about BoneJoint, AnimationClip.h). Each
// face samples its first-layer block of the 64x64 skin.

#include "platform/Mesh.h"
#include "platform/Result.h"
#include "skin/SkinBoxes.h"

namespace dl {

// The names the catalogue figure's renderer draws: the classic figure's
// ("CubeDude", the one its prefab names) and the slim figure's.
inline constexpr const char* FIGURE_MESH = "CubeDude";
inline constexpr const char* SLIM_FIGURE_MESH = "CubeDudeSlim";

constexpr const char* FigureMeshName(skin::ArmModel model) {
    return model == skin::ArmModel::Slim ? SLIM_FIGURE_MESH : FIGURE_MESH;
}

Mesh BuildFigureMesh(skin::ArmModel model);

// Adds the skin model's meshes to `meshes`, the two figures' and the
// showcase figure's mirrored face quad (FaceQuad.h); fails when a name is
// taken.
Status AddSkinMeshes(MeshLibrary& meshes);

}  // namespace dl
