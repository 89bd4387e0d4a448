#pragma once
// The MeshLibrary's meshes on the GPU: one vertex array per mesh name,
// shared by every renderer that draws it, uploaded on first use.
//
// Vertex attributes (GlVertex): 0 position, 1 normal, 2 uv, 3 bone slot (0
// for vertices without a bone, else the mesh bone index + 1, so slot 0 can
// always hold the identity).
//
// Main thread only, with the GL context current; destroy before the
// context.

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/Mesh.h"
#include "platform/Result.h"

namespace dl {

struct GlVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float boneSlot;
};

struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    const Mesh* mesh = nullptr;  // the CPU mesh, owned by the library
};

class GlMeshCache {
public:
    explicit GlMeshCache(MeshLibrary& library) : library_(library) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded mesh `name`, or why there is none (MeshLibrary::Get).
    Result<const GlMesh*> Get(std::string_view name);

private:
    static GlMesh Upload(const Mesh& mesh);

    MeshLibrary& library_;
    std::map<std::string, GlMesh, std::less<>> meshes_;
};

}  // namespace dl
