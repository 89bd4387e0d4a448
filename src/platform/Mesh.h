#pragma once
// CPU-side meshes and the meshes that MeshRenderer::mesh names: built-in
// ones and those the program adds.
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
//   "Voxel:<resource path>"  the sprite at that ResourceStore path extruded
//               one unit deep: a unit cube per pixel whose alpha is not 0,
//               outer faces only, every face showing its own pixel. Pixel
//               (x, y) fills [x - w/2, x + 1 - w/2] x [y - h/2, y + 1 - h/2] x
//               [-1/2, 1/2]; seen from -z the sprite reads as the image does.
//               Draw it with the same sprite as the main texture.
// Other names are meshes the program builds (a block figure, say) and adds
// with MeshLibrary::Add before the first draw.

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
// "Quad": front, back, left (+x), right (-x), top, bottom. A box built in a
// scene from "Quad" objects turned this way looks the same as one made with
// AddBoxFace.
inline constexpr std::array<glm::vec3, 6> FACE_TURNS{{
    {0, 0, 0},
    {0, 180, 0},
    {0, -90, 0},
    {0, 90, 0},
    {90, 0, 0},
    {-90, 0, 0},
}};

// Texture coordinates of a face: `min` at the quad's bottom-left corner,
// `max` at its top-right.
struct UvRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
};

// Appends face `face` (FACE_TURNS order) of the box centred at `centre`
// with sides `size`, showing `uv`, its vertices following bone `bone` (-1:
// none).
void AddBoxFace(Mesh& mesh, int face, glm::vec3 centre, glm::vec3 size, UvRect uv, int bone);

Mesh BuildQuad();
Mesh BuildCube();
Mesh BuildVoxel(const PixelTexture& sprite);

// Builds built-in meshes on first use and keeps them, with the meshes added
// to it: a mesh it gives lives as long as the library. A name that fails
// (unknown, or a sprite that cannot be loaded) fails again without a retry.
// Main thread only.
class MeshLibrary {
public:
    explicit MeshLibrary(ResourceStore& resources) : resources_(resources) {}

    // Makes `mesh` the one Get gives for `name`. Fails when Get has already
    // given an answer for that name or it was added before.
    Status Add(std::string name, Mesh mesh);
    Result<const Mesh*> Get(std::string_view name);

private:
    Result<std::unique_ptr<Mesh>> Build(std::string_view name);

    ResourceStore& resources_;
    std::map<std::string, Result<std::unique_ptr<Mesh>>, std::less<>> meshes_;
};

}  // namespace dl
