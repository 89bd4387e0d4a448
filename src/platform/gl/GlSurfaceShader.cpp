#include "platform/gl/GlSurfaceShader.h"

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace dl {
namespace {

constexpr const char* SURFACE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aBoneSlot;

uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uBones[7];

out vec2 vUv;
out vec3 vNormal;

void main() {
    mat4 bone = uBones[int(aBoneSlot + 0.5)];
    vUv = aUv;
    vNormal = uNormalMatrix * (mat3(bone) * aNormal);
    gl_Position = uViewProjection * (uModel * (bone * vec4(aPosition, 1.0)));
}
)";

// Preceded by the version line and, for "cutout", a CUTOUT definition.
constexpr const char* SURFACE_FRAGMENT = R"(
precision highp float;

in vec2 vUv;
in vec3 vNormal;

uniform sampler2D uTexture;
uniform vec3 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;

out vec4 fragColor;

void main() {
    vec4 texel = texture(uTexture, vUv);
#ifdef CUTOUT
    // Half a step of 8-bit alpha: exactly the texels stored with alpha 0.
    if (texel.a < 0.5 / 255.0) discard;
#endif
    float facing = max(dot(normalize(vNormal), uLightDirection), 0.0);
    vec3 light = uAmbient + uLightColor * facing;
    fragColor = vec4(texel.rgb * uColor * light, 1.0);
}
)";

}  // namespace

Result<GlSurfaceShader> GlSurfaceShader::Build(bool cutout) {
    std::string fragment = "#version 330 core\n";
    if (cutout) fragment += "#define CUTOUT\n";
    fragment += SURFACE_FRAGMENT;
    auto program = GlProgram::Build(cutout ? "cutout" : "opaque", SURFACE_VERTEX, fragment);
    if (!program) return program.error();

    GlSurfaceShader s;
    s.program = std::move(program.value());
    const GlProgram& p = s.program;
    s.viewProjection = p.Uniform("uViewProjection");
    s.model = p.Uniform("uModel");
    s.normalMatrix = p.Uniform("uNormalMatrix");
    s.firstBone = p.Uniform("uBones[1]");
    s.color = p.Uniform("uColor");
    s.lightDirection = p.Uniform("uLightDirection");
    s.lightColor = p.Uniform("uLightColor");
    s.ambient = p.Uniform("uAmbient");

    glUseProgram(p.id());
    glUniform1i(p.Uniform("uTexture"), 0);
    const glm::mat4 identity(1.0f);
    for (int slot = 0; slot < BONE_SLOTS; ++slot) {
        const std::string name = "uBones[" + std::to_string(slot) + "]";
        glUniformMatrix4fv(p.Uniform(name.c_str()), 1, GL_FALSE, glm::value_ptr(identity));
    }
    glUseProgram(0);
    return s;
}

}  // namespace dl
