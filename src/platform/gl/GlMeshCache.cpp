/*
 * Turns a library mesh into GL buffers the first time its name is asked for and returns the same
 * entry from then on. Get searches the map, falls back to the library, and stores what Upload
 * made. Map entries do not move on insertion, so a returned pointer stays good until the cache is
 * destroyed.
 */
#include "platform/gl/GlMeshCache.h"

#include <cstddef>
#include <vector>

namespace dl {
namespace {

// Records the buffer now bound to GL_ARRAY_BUFFER in the bound vertex array, so both must be bound
// before the call.
void Attribute(GLuint index, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [name, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
}

Result<const GlMesh*> GlMeshCache::Get(std::string_view name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return &it->second;
    auto mesh = library_.Get(name);
    // A failure is not cached: the next Get of that name asks the library again.
    if (!mesh) return mesh.error();
    return &meshes_.emplace(std::string(name), Upload(*mesh.value())).first->second;
}

GlMesh GlMeshCache::Upload(const Mesh& mesh) {
    std::vector<GlVertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        // Bone -1 becomes slot 0 and bone 4 becomes slot 5.
        vertices.push_back({{v.position.x, v.position.y, v.position.z},
                            {v.normal.x, v.normal.y, v.normal.z},
                            {v.uv.x, v.uv.y},
                            static_cast<float>(v.bone + 1)});
    }
    GlMesh m;
    m.mesh = &mesh;
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &m.vertexArray);
    glBindVertexArray(m.vertexArray);
    glGenBuffers(1, &m.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.indexBuffer);
    // The index buffer binding belongs to the bound vertex array, so it must be made while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    Attribute(0, 3, offsetof(GlVertex, position));
    Attribute(1, 3, offsetof(GlVertex, normal));
    Attribute(2, 2, offsetof(GlVertex, uv));
    Attribute(3, 1, offsetof(GlVertex, boneSlot));
    glBindVertexArray(0);
    return m;
}

}  // namespace dl
