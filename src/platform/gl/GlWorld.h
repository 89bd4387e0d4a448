#pragma once
// GlShadows: every BlobShadow (Environment.h) of a frame in one draw call.
// Per camera, after the opaque meshes: Draw darkens the surfaces under each
// shadow's disc (depth tested, not written); then come the "cutout" meshes
// and the particles.
//
// Main thread only, with the GL context current; destroy before the
// context.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Result.h"
#include "platform/gl/GlProgram.h"

namespace dl {

class BlobShadow;

class GlShadows {
public:
    static Result<GlShadows> Create();
    GlShadows(GlShadows&& other) noexcept;
    GlShadows& operator=(GlShadows&&) = delete;
    GlShadows(const GlShadows&) = delete;
    ~GlShadows();

    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    // The shadow of `shadow`'s object, whose world matrix is `toWorld`, cast
    // by light travelling along the unit `lightDirection`.
    void Add(const BlobShadow& shadow, const glm::mat4& toWorld, glm::vec3 lightDirection);
    void Upload();
    bool empty() const { return vertices_.empty(); }

    // One draw call. The fog is as the surfaces take it (GlSurfaceShader.h):
    // a shadow fades as the ground under it does.
    void Draw(const glm::mat4& viewProjection, glm::vec3 cameraPosition, glm::vec3 viewDirection,
              glm::vec2 fog) const;

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 disc;  // -1..1 across the disc
        float darkness;
    };
    GlShadows(GlProgram program);

    GlProgram program_;
    GLint viewProjection_ = -1;
    GLint cameraPosition_ = -1;
    GLint viewDirection_ = -1;
    GLint fog_ = -1;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;  // six a shadow, two triangles
};

}  // namespace dl
