#pragma once
// CPU-side meshes and the built-in meshes that MeshRenderer::mesh names.
// Portable: no GL here; the GL backend uploads what this builds.
//
// Mesh space follows Transform.h: x right, y up, z forward. Texture
// coordinates run 0..1 with v = 0 at the texture's row 0, its bottom
// (PixelTexture.h). Triangles wind counter-clockwise seen from the side their
// normal points to, with x to the right and y up as a camera sees them.
//
// Built-in names (MeshLibrary):
//   "Quad"      unit square centred at the origin in the XY plane, normal -z
//               (toward a camera looking along +z), u along +x, v along +y.
//   "Cube"      unit cube centred at the origin; each face is the quad turned
//               outward (FACE_TURNS), showing the whole texture.
//   "CubeDude"  the catalogue figure, see CUBE_DUDE_BOXES.
//   "Voxel:<resource path>"  the sprite at that ResourceStore path extruded
//               one unit deep: a unit cube per pixel whose alpha is not 0,
//               outer faces only, every face showing its own pixel. Pixel
//               (x, y) fills [x - w/2, x + 1 - w/2] x [y - h/2, y + 1 - h/2] x
//               [-1/2, 1/2]; seen from -z the sprite reads as the image does.
//               Draw it with the same sprite as the main texture.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/PixelTexture.h"
#include "platform/Result.h"

namespace dl {

class ResourceStore;

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 uv{0.0f};
    int bone = -1;  // index into Mesh::bones; -1: moves with the mesh alone
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    // Names of the rigid parts that vertices may follow, by index.
    std::vector<std::string> bones;
};

// The six faces of a box as turns (Euler degrees, as Transform) of the
// "Quad": front, back, left (+x), right (-x), top, bottom. The showcase
// figure's face quads are turned the same way, so both figures agree.
inline constexpr std::array<glm::vec3, 6> FACE_TURNS{{
    {0, 0, 0},
    {0, 180, 0},
    {0, -90, 0},
    {0, 90, 0},
    {90, 0, 0},
    {-90, 0, 0},
}};

// The boxes of "CubeDude", one bone each, in Mesh::bones order (the
// Animator's FIGURE_BONES). The figure stands 32 pixels tall at
// CUBE_DUDE_UNIT a pixel, feet at y = 0, facing -z, its right side at -x.
// Each box shows the first-layer regions of the 64x64 skin layout the way
// the game maps them. The bones turn about the joints the Animator poses
// them by (BoneJoint in AnimationClip.h, in pixels).
struct CubeDudeBox {
    const char* bone;
    glm::ivec3 size;       // width (x), height (y), depth (z) in pixels
    glm::ivec3 minCorner;  // in pixels
    glm::ivec2 texOrigin;  // the box's texture origin, PNG terms (y down)
};
inline constexpr std::array<CubeDudeBox, 6> CUBE_DUDE_BOXES{{
    {"Head", {8, 8, 8}, {-4, 24, -4}, {0, 0}},
    {"Body", {8, 12, 4}, {-4, 12, -2}, {16, 16}},
    {"RightArm", {4, 12, 4}, {-8, 12, -2}, {40, 16}},
    {"LeftArm", {4, 12, 4}, {4, 12, -2}, {32, 48}},
    {"RightLeg", {4, 12, 4}, {-4, 0, -2}, {0, 16}},
    {"LeftLeg", {4, 12, 4}, {0, 0, -2}, {16, 48}},
}};
// Mesh units per figure pixel.
inline constexpr float CUBE_DUDE_UNIT = 1.0f / 16.0f;

Mesh BuildQuad();
Mesh BuildCube();
Mesh BuildCubeDude();
Mesh BuildVoxel(const PixelTexture& sprite);

// Builds built-in meshes on first use and keeps them: a mesh it gives lives
// as long as the library. A name that fails (unknown, or a sprite that
// cannot be loaded) fails again without a retry. Main thread only.
class MeshLibrary {
public:
    explicit MeshLibrary(ResourceStore& resources) : resources_(resources) {}

    Result<const Mesh*> Get(std::string_view name);

private:
    Result<std::unique_ptr<Mesh>> Build(std::string_view name);

    ResourceStore& resources_;
    std::map<std::string, Result<std::unique_ptr<Mesh>>, std::less<>> meshes_;
};

}  // namespace dl
