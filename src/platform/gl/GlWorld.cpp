/*
 * Draws blob shadows as flat quads that darken what lies under them. For a frame, Clear empties
 * the lists, Add appends four vertices and six indices a shadow, Upload copies both lists to GL,
 * and Draw can then run for several cameras from that one upload. Draw takes its index count from
 * the list in memory, so Upload has to follow the last Add or Clear before it.
 */
#include "platform/gl/GlWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "platform/Environment.h"

namespace dl {
namespace {

// Fog starts at depth uFog.x and grows by uFog.y a unit, depth being measured along the view
// direction. With uFog (10, 0.1), a vertex at depth 15 has fog 0.5 and keeps half its darkness.
constexpr const char* SHADOW_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aDisc;
layout(location = 2) in float aDarkness;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uViewDirection;
uniform vec2 uFog;

out vec2 vDisc;
out float vDarkness;

void main() {
    float depth = dot(aPosition - uCameraPosition, uViewDirection);
    float fog = clamp((depth - uFog.x) * uFog.y, 0.0, 1.0);
    vDisc = aDisc;
    vDarkness = aDarkness * (1.0 - fog);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Drawn with blending (0, 1 - source alpha): what is below keeps
// 1 - alpha of its light.
constexpr const char* SHADOW_FRAGMENT = R"(

in vec2 vDisc;
in float vDarkness;

out vec4 fragColor;

void main() {
    float edge = 1.0 - smoothstep(0.2, 1.0, length(vDisc));
    fragColor = vec4(0.0, 0.0, 0.0, vDarkness * edge);
}
)";

// How far the shadows lie above the plane they fall on, against depth
// fighting with it.
constexpr float SHADOW_LIFT = 0.004f;

}  // namespace

// A failed build returns its error before any vertex array or buffer exists, so the constructor
// always gets a built program.
Result<GlShadows> GlShadows::Create() {
    auto program = GlProgram::Build("shadows", SHADOW_VERTEX, SHADOW_FRAGMENT);
    if (!program) return program.error();
    return GlShadows(std::move(program.value()));
}

GlShadows::GlShadows(GlProgram program) : program_(std::move(program)) {
    viewProjection_ = program_.Uniform("uViewProjection");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    viewDirection_ = program_.Uniform("uViewDirection");
    fog_ = program_.Uniform("uFog");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records this binding because it is bound at the time, so Draw needs to bind
    // nothing but the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, disc)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, darkness)));
    glBindVertexArray(0);
}

// The GL names are set to 0 in the source, so its destructor leaves alone the objects that now
// belong here.
GlShadows::GlShadows(GlShadows&& other) noexcept
    : program_(std::move(other.program_)),
      viewProjection_(other.viewProjection_),
      cameraPosition_(other.cameraPosition_),
      viewDirection_(other.viewDirection_),
      fog_(other.fog_),
      vertexArray_(std::exchange(other.vertexArray_, 0)),
      buffer_(std::exchange(other.buffer_, 0)),
      indexBuffer_(std::exchange(other.indexBuffer_, 0)),
      vertices_(std::move(other.vertices_)),
      indices_(std::move(other.indices_)) {}

GlShadows::~GlShadows() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void GlShadows::Add(const BlobShadow& shadow, const glm::mat4& toWorld, glm::vec3 lightDirection) {
    // The length of the matrix's x axis is taken as the object's scale: radius 0.5 under a scale
    // of 2 gives 1.
    const float radius = shadow.radius * glm::length(glm::vec3(toWorld[0]));
    const float darkness = std::clamp(shadow.darkness, 0.0f, 1.0f);
    // Written as a negation so that a NaN radius is turned away too.
    if (!(radius > 0) || darkness <= 0) return;
    glm::vec3 centre = glm::vec3(toWorld[3]) + glm::vec3(0.0f, SHADOW_LIFT, 0.0f);

    // Stretched away from the light by a share of how far a figure's
    // shadow reaches (the cotangent of the light's height), at most twice.
    glm::vec2 along(0.0f, 1.0f);
    float stretch = 1;
    const glm::vec2 flat(lightDirection.x, lightDirection.z);
    const float across = glm::length(flat);
    // A light from straight overhead has no direction along the ground to divide out, and one that
    // is level or points upward has no usable cotangent; both leave a round shadow.
    if (lightDirection.y < 0 && across > 1e-4f) {
        along = flat / across;
        stretch = 1 + std::min(0.35f * across / -lightDirection.y, 1.0f);
    }
    // The centre moves by as much as the half length grows, so the end towards the light stays one
    // radius from the object. With the light at 45 degrees the stretch is 1.35: the centre moves
    // 0.35 radii, and the quad reaches from -1 to 1.7 radii.
    centre += glm::vec3(along.x, 0.0f, along.y) * (radius * (stretch - 1));
    const glm::vec3 u = glm::vec3(along.x, 0.0f, along.y) * (radius * stretch);
    const glm::vec3 v = glm::vec3(-along.y, 0.0f, along.x) * radius;

    const auto first = static_cast<std::uint32_t>(vertices_.size());
    // The disc coordinates put the corners about 1.41 from the middle, beyond the 1.0 where the
    // fragment shader's edge reaches zero, so the quad shows as a soft ellipse.
    vertices_.push_back({centre - u - v, {-1, -1}, darkness});
    vertices_.push_back({centre + u - v, {1, -1}, darkness});
    vertices_.push_back({centre + u + v, {1, 1}, darkness});
    vertices_.push_back({centre - u + v, {-1, 1}, darkness});
    // Indices count from this shadow's first vertex: the second shadow starts at 4 and adds 4, 5,
    // 6, 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + i);
}

void GlShadows::Upload() {
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // The index buffer is reached through the vertex array that holds its binding, so this must be
    // bound before the index data is sent.
    glBindVertexArray(vertexArray_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void GlShadows::Draw(const glm::mat4& viewProjection, glm::vec3 cameraPosition,
                     glm::vec3 viewDirection, glm::vec2 fog) const {
    if (vertices_.empty()) return;
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(viewDirection_, 1, glm::value_ptr(viewDirection));
    glUniform2fv(fog_, 1, glm::value_ptr(fog));
    glEnable(GL_BLEND);
    // Overlapping shadows multiply: two of alpha 0.5 leave a quarter of the light.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The quads must show whichever way their corners wind on screen. Culling and depth writes are
    // turned back on and blending off below, whatever they were before the call.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace dl
