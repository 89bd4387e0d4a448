/*
 * Builds box faces as four vertices and two triangles each, and makes the quad, cube and sprite
 * meshes from them. MeshLibrary looks a name up in its map and builds a mesh on a miss, so Add has
 * to come before the first Get of that name. Failures are stored in the same map as meshes.
 */
#include "platform/Mesh.h"

#include "platform/ResourceStore.h"
#include "platform/Transform.h"

namespace dl {
namespace {

// Axis `axis` of the quad after `turn`; the turns are quarter turns, so the
// result is rounded to an exact unit axis.
glm::vec3 TurnedAxis(glm::vec3 turn, glm::vec3 axis) {
    // Rounding also lets BuildVoxel compare components with 0 and cast them to int exactly.
    return glm::round(Transform::EulerToQuat(turn) * axis);
}

}  // namespace

void AddBoxFace(Mesh& mesh, int face, glm::vec3 centre, glm::vec3 size, UvRect uv, int bone) {
    const glm::vec3 turn = FACE_TURNS[static_cast<std::size_t>(face)];
    const glm::vec3 u = TurnedAxis(turn, {1, 0, 0});
    const glm::vec3 v = TurnedAxis(turn, {0, 1, 0});
    const glm::vec3 n = TurnedAxis(turn, {0, 0, -1});
    // The dot product picks the side of the box that lies along this axis. For size (2, 4, 6) and
    // the +x face, u lies along z, so halfU is 3 long, halfV is 2 long, and the face sits 1 from
    // the centre.
    const glm::vec3 halfU = u * glm::dot(glm::abs(u), size) * 0.5f;
    const glm::vec3 halfV = v * glm::dot(glm::abs(v), size) * 0.5f;
    const glm::vec3 middle = centre + n * glm::dot(glm::abs(n), size) * 0.5f;

    // Indices count from the vertices already present, so faces can be appended to a mesh that
    // holds others.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({middle - halfU - halfV, n, {uv.min.x, uv.min.y}, bone});
    mesh.vertices.push_back({middle + halfU - halfV, n, {uv.max.x, uv.min.y}, bone});
    mesh.vertices.push_back({middle + halfU + halfV, n, {uv.max.x, uv.max.y}, bone});
    mesh.vertices.push_back({middle - halfU + halfV, n, {uv.min.x, uv.max.y}, bone});
    // Both triangles share the diagonal from corner 0 to corner 2; changing the corner order above
    // would flip or break the winding.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + i);
}

Mesh BuildQuad() {
    Mesh mesh;
    // The front face of a unit box centred half a unit behind the origin.
    AddBoxFace(mesh, 0, {0.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 1.0f}, {}, -1);
    return mesh;
}

Mesh BuildCube() {
    Mesh mesh;
    for (int face = 0; face < 6; ++face) AddBoxFace(mesh, face, {0, 0, 0}, {1, 1, 1}, {}, -1);
    return mesh;
}

Mesh BuildVoxel(const PixelTexture& sprite) {
    Mesh mesh;
    const int w = sprite.width(), h = sprite.height();
    const glm::vec2 size(w, h);
    auto solid = [&](int x, int y) { return sprite.GetPixel(x, y).a != 0; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y)) continue;
            const glm::vec2 cell(x, y);
            // Both corners of the UvRect get this pixel centre, so the whole face samples one
            // pixel: x = 0 in a sprite 4 wide gives u = 0.125.
            const glm::vec2 texel = (cell + 0.5f) / size;
            const glm::vec3 centre{cell + 0.5f - size * 0.5f, 0.0f};
            for (std::size_t face = 0; face < FACE_TURNS.size(); ++face) {
                // Front and back faces (n.z not 0) are kept, as the sprite is one layer deep. A
                // side face is dropped when the pixel beyond it is solid, so two adjoining solid
                // pixels give 10 faces, not 12.
                const glm::vec3 n = TurnedAxis(FACE_TURNS[face], {0, 0, -1});
                // GetPixel is clear outside the sprite, so its edges get faces.
                if (n.z == 0 && solid(x + static_cast<int>(n.x), y + static_cast<int>(n.y))) {
                    continue;
                }
                AddBoxFace(mesh, static_cast<int>(face), centre, {1, 1, 1}, {texel, texel}, -1);
            }
        }
    }
    return mesh;
}

Status MeshLibrary::Add(std::string name, Mesh mesh) {
    // A failure remembered by Get also occupies the name, so Add cannot replace it.
    if (meshes_.contains(name)) return Error{"mesh '" + name + "' is already in the library"};
    meshes_.emplace(std::move(name), std::make_unique<Mesh>(std::move(mesh)));
    return {};
}

Result<const Mesh*> MeshLibrary::Get(std::string_view name) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) it = meshes_.emplace(std::string(name), Build(name)).first;
    if (!it->second) return it->second.error();
    return static_cast<const Mesh*>(it->second.value().get());
}

Result<std::unique_ptr<Mesh>> MeshLibrary::Build(std::string_view name) {
    if (name == "Quad") return std::make_unique<Mesh>(BuildQuad());
    if (name == "Cube") return std::make_unique<Mesh>(BuildCube());
    constexpr std::string_view voxel = "Voxel:";
    if (name.starts_with(voxel)) {
        auto sprite = resources_.LoadTexture(name.substr(voxel.size()));
        if (!sprite) return Error{"mesh '" + std::string(name) + "': " + sprite.error().message};
        return std::make_unique<Mesh>(BuildVoxel(*sprite.value()));
    }
    return Error{"no built-in mesh named '" + std::string(name) + "'"};
}

}  // namespace dl
