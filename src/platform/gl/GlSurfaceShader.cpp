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
out vec3 vWorld;

void main() {
    mat4 bone = uBones[int(aBoneSlot + 0.5)];
    vUv = aUv;
    vNormal = uNormalMatrix * (mat3(bone) * aNormal);
    vec4 world = uModel * (bone * vec4(aPosition, 1.0));
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Preceded by the version line and, for "cutout" and "tiled", a CUTOUT or
// TILED definition.
constexpr const char* SURFACE_FRAGMENT = R"(
precision highp float;

in vec2 vUv;
in vec3 vNormal;
in vec3 vWorld;

uniform sampler2D uTexture;
uniform vec3 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFaceShades;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;

out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
#ifdef TILED
    vec3 across = abs(n);
    vec2 uv = across.y >= max(across.x, across.z) ? vWorld.xz
            : (across.x >= across.z ? vec2(sign(n.x) * vWorld.z, vWorld.y)
                                    : vec2(-sign(n.z) * vWorld.x, vWorld.y));
#else
    vec2 uv = vUv;
#endif
    vec4 texel = texture(uTexture, uv);
#ifdef CUTOUT
    // Half a step of 8-bit alpha: exactly the texels stored with alpha 0.
    if (texel.a < 0.5 / 255.0) discard;
#endif
    vec3 n2 = n * n;
    float shade = n2.x * uFaceShades.x + n2.z * uFaceShades.z
                + n2.y * (n.y > 0.0 ? uFaceShades.y : uFaceShades.w);
    float facing = max(dot(n, uLightDirection), 0.0);
    vec3 light = shade * (uAmbient + uLightColor * facing);
    vec3 lit = min(texel.rgb * uColor * light, vec3(1.0));
    float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), 1.0);
}
)";

const char* KindName(GlSurfaceShader::Kind kind) {
    switch (kind) {
        case GlSurfaceShader::Kind::Cutout: return "cutout";
        case GlSurfaceShader::Kind::Tiled: return "tiled";
        case GlSurfaceShader::Kind::Opaque: break;
    }
    return "opaque";
}

}  // namespace

Result<GlSurfaceShader> GlSurfaceShader::Build(Kind kind) {
    std::string fragment = "#version 330 core\n";
    if (kind == Kind::Cutout) fragment += "#define CUTOUT\n";
    if (kind == Kind::Tiled) fragment += "#define TILED\n";
    fragment += SURFACE_FRAGMENT;
    auto program = GlProgram::Build(KindName(kind), SURFACE_VERTEX, fragment);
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
    s.faceShades = p.Uniform("uFaceShades");
    s.cameraPosition = p.Uniform("uCameraPosition");
    s.fogColor = p.Uniform("uFogColor");
    s.fog = p.Uniform("uFog");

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
