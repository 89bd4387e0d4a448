#pragma once
// The catalogue figure's mesh, made from the box table (SkinBoxes.h): the
// six first-layer boxes at their places on the figure, in scene units
// (FIGURE_PIXEL a pixel, so the figure stands 2 units tall, feet at y = 0),
// one bone per box in SKIN_BOXES order, named as the Animator names them
// (it turns them about BoneJoint, AnimationClip.h). Each face samples its
// first-layer block of the 64x64 skin.

#include "platform/Mesh.h"
#include "platform/Result.h"

namespace dl {

// The name the catalogue figure's renderer draws ("CubeDude").
inline constexpr const char* FIGURE_MESH = "CubeDude";

Mesh BuildFigureMesh();

// Adds the skin model's meshes to `meshes`; fails when a name is taken.
Status AddSkinMeshes(MeshLibrary& meshes);

}  // namespace dl
