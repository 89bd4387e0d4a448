#pragma once
// Draws the particles of every ParticleBurst as small glowing cubes, all of
// a frame's particles in one instanced draw per camera. A particle's cube is
// `size` scene units on a side, axis-aligned, centred on its position, in
// its colour, which the light only shades a little (a spark gives light, it
// is not lit). The cubes are drawn over everything the camera drew before
// them, without testing or writing depth, so that a figure never hides a
// burst around it; alpha blends them over what is behind, so a fading
// particle fades out.
//
// Per frame: Clear(), Add() for each burst, Upload() once, then Draw() for
// each camera. Main thread only, with the GL context current; destroy
// before the context.

#include <epoxy/gl.h>

#include <vector>

#include <glm/glm.hpp>

#include "platform/ParticleBurst.h"
#include "platform/Result.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlProgram.h"

namespace dl {

class GlParticles {
public:
    // Shares the "Cube" mesh's buffers, which must outlive it. Fails when
    // the shader does not build.
    static Result<GlParticles> Create(const GlMesh& cube);
    GlParticles(GlParticles&& other) noexcept;
    GlParticles& operator=(GlParticles&&) = delete;
    GlParticles(const GlParticles&) = delete;
    ~GlParticles();

    void Clear() { instances_.clear(); }
    // Takes the burst's visible particles (size and alpha above 0).
    void Add(const ParticleBurst& burst);
    void Upload();
    bool empty() const { return instances_.empty(); }

    // One draw call; `toLight` is the unit direction toward the light,
    // which shades the cubes' faces.
    void Draw(const glm::mat4& viewProjection, glm::vec3 toLight) const;
    // One draw as Draw() makes it, of an invisible particle when there are
    // none this frame, so that the driver readies the program for the
    // state it is drawn in.
    void DrawOnce(const glm::mat4& viewProjection, glm::vec3 toLight);

private:
    struct Instance {
        glm::vec4 centreSize;  // xyz: world position, w: side
        glm::vec4 color;
    };
    GlParticles(GlProgram program, const GlMesh& cube);

    GlProgram program_;
    GLint viewProjection_ = -1;
    GLint lightDirection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei cubeIndices_ = 0;
    std::vector<Instance> instances_;
};

}  // namespace dl
