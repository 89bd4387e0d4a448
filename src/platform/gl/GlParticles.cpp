/*
 * Draws a cube once per particle from two buffers: the shared cube mesh and a per-instance buffer
 * of position, size and colour. Add gathers visible particles in a vector, Upload copies that
 * vector to GL, and Draw takes its instance count from the vector. The vector must therefore not
 * change between Upload and Draw.
 */
#include "platform/gl/GlParticles.h"

#include <cstddef>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

namespace dl {
namespace {

// Locations 0 and 1 come from the cube's vertices, 4 and 5 from the instance. The normal needs no
// matrix because a cube is only moved and scaled evenly.
constexpr const char* PARTICLE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in vec4 aCentreSize;
layout(location = 5) in vec4 aColor;

uniform mat4 uViewProjection;

out vec3 vNormal;
out vec4 vColor;

void main() {
    vNormal = aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aCentreSize.xyz + aPosition * aCentreSize.w, 1.0);
}
)";

// A face turned from the light gets 0.8 of its colour and one facing it 1.15, capped at 1 per
// channel.
constexpr const char* PARTICLE_FRAGMENT = R"(

in vec3 vNormal;
in vec4 vColor;

uniform vec3 uLightDirection;

out vec4 fragColor;

void main() {
    // Bright on every side; the sunlit faces a little brighter, so that a
    // cube still reads as one.
    float facing = max(dot(normalize(vNormal), uLightDirection), 0.0);
    fragColor = vec4(min(vColor.rgb * (0.8 + 0.35 * facing), vec3(1.0)), vColor.a);
}
)";

}  // namespace

Result<GlParticles> GlParticles::Create(const GlMesh& cube) {
    auto program = GlProgram::Build("particles", PARTICLE_VERTEX, PARTICLE_FRAGMENT);
    if (!program) return program.error();
    return GlParticles(std::move(program.value()), cube);
}

// Makes a vertex array of its own over the cube's buffers, leaving the mesh's vertex array
// untouched.
GlParticles::GlParticles(GlProgram program, const GlMesh& cube)
    : program_(std::move(program)), cubeIndices_(cube.indexCount) {
    viewProjection_ = program_.Uniform("uViewProjection");
    lightDirection_ = program_.Uniform("uLightDirection");

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, cube.vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offsetof(GlVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offsetof(GlVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cube.indexBuffer);

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glEnableVertexAttribArray(4);
    // The pointer call stores the buffer's name in the vertex array, so Upload can refill that
    // buffer without setting the attributes again.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, centreSize)));
    // Divisor 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(4, 1);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(5, 1);
    glBindVertexArray(0);
}

// The GL names are zeroed in the source so that its destructor does not delete what this object
// now owns.
GlParticles::GlParticles(GlParticles&& other) noexcept
    : program_(std::move(other.program_)),
      viewProjection_(other.viewProjection_),
      lightDirection_(other.lightDirection_),
      vertexArray_(std::exchange(other.vertexArray_, 0)),
      instanceBuffer_(std::exchange(other.instanceBuffer_, 0)),
      cubeIndices_(other.cubeIndices_),
      instances_(std::move(other.instances_)) {}

GlParticles::~GlParticles() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void GlParticles::Add(const ParticleBurst& burst) {
    for (const ParticleBurst::Particle& p : burst.particles()) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        instances_.push_back({glm::vec4(p.position, p.size),
                              glm::vec4(p.color.r, p.color.g, p.color.b, p.color.a)});
    }
}

// Replaces the buffer's whole contents. With no particles the old contents stay, which does no
// harm because Draw returns early too.
void GlParticles::Upload() {
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void GlParticles::DrawOnce(const glm::mat4& viewProjection, glm::vec3 toLight) {
    if (!instances_.empty()) {
        Draw(viewProjection, toLight);
        return;
    }
    // Size 0 collapses the cube to a point, so its triangles cover no pixels, yet the draw call is
    // still made.
    instances_.push_back({glm::vec4(0.0f), glm::vec4(0.0f)});
    Upload();
    Draw(viewProjection, toLight);
    // Emptied again so that empty() still reports a frame without particles.
    instances_.clear();
}

void GlParticles::Draw(const glm::mat4& viewProjection, glm::vec3 toLight) const {
    if (instances_.empty()) return;
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lightDirection_, 1, glm::value_ptr(toLight));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vertexArray_);
    glDrawElementsInstanced(GL_TRIANGLES, cubeIndices_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances_.size()));
    glBindVertexArray(0);
    // Depth writes must be back on before the next camera's pass: glClear leaves the depth buffer
    // alone while the mask is off.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

}  // namespace dl
