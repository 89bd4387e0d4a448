#pragma once
// A frame's surface draws as instances (GlSurfaceShader's per-instance
// side): each renderer is one GlInstance; renderers that share a GlDrawGroup
// (shader, mesh, texture array, sampler, winding) become one instanced draw.
// The instances live in one buffer, read as vertex attributes 4 to 12
// (divisor 1), in draw order; the bone matrices of every instance in a
// float texture read by texelFetch.
//
// Per frame: Clear(), Add() for each renderer in scene order, Upload()
// once; then for each of draws(): bind its mesh's vertex array, Bind(first)
// and draw `count` instances, with BindBones() done once per program. Within
// a draw, instances keep the order they were added in.
//
// Main thread only, with the GL context current; destroy before the
// context.

#include <epoxy/gl.h>

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/GlSurfaceShader.h"

namespace dl {

struct GlMesh;
struct GlTextureArray;

struct GlDrawGroup {
    GlSurfaceShader::Kind surface = GlSurfaceShader::Kind::Opaque;
    const GlMesh* mesh = nullptr;
    const GlTextureArray* array = nullptr;
    GLuint sampler = 0;
    bool mirrored = false;  // the model matrix turns the winding inside out
    auto operator<=>(const GlDrawGroup&) const = default;
};

struct GlInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};  // inverse transpose of the model's 3x3
    glm::vec3 color{1.0f};
    GLint layer = 0;       // of the group's texture array
    GLint firstBone = -1;  // texel of the first bone matrix; -1: no bones (set by Add)
};

class GlInstances {
public:
    // Texels in a row of the bone texture, as the shader reads it: a bone is
    // four texels (its columns) and never straddles two rows.
    static constexpr int BONE_ROW = 1024;

    struct Draw {
        GlDrawGroup group;
        std::size_t first = 0, count = 0;
    };

    GlInstances();
    ~GlInstances();
    GlInstances(const GlInstances&) = delete;
    GlInstances& operator=(const GlInstances&) = delete;

    void Clear();
    // `bones`: the mesh's bone matrices in its bone order, empty for none.
    void Add(const GlDrawGroup& group, GlInstance instance, std::span<const glm::mat4> bones);
    // Groups what was added into draws() and uploads it.
    void Upload();
    const std::vector<Draw>& draws() const { return draws_; }

    // Points the bound vertex array's instance attributes at instance `first`.
    void Bind(std::size_t first) const;
    // The bone texture on texture unit 1; leaves unit 0 active.
    void BindBones() const;

private:
    struct Added {
        GlDrawGroup group;
        GlInstance instance;
    };

    GLuint buffer_ = 0;
    GLuint boneTexture_ = 0;
    int boneRows_ = 0;  // allocated
    std::vector<Added> added_;
    std::vector<glm::mat4> bones_;
    std::vector<std::size_t> groupOf_;  // scratch: each added one's draw
    std::vector<GlInstance> ordered_;
    std::vector<Draw> draws_;
};

}  // namespace dl
