#include "platform/gl/GlSurfaceShader.h"

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace dl {
namespace {

// The light a face takes and where its texture and the fog stand, per
// vertex: the figures' faces are flat, so it is the same across each face
// (and exact across the ground's one big face), and the fragments, which
// far outnumber the vertices on a software GL, only look up and mix.
constexpr const char* SURFACE_LIGHTING = R"(
uniform vec3 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFaceShades;
uniform vec3 uCameraPosition;
uniform vec3 uViewDirection;
uniform vec2 uFog;

out vec2 vUv;
out vec3 vLight;
out float vFog;

void Light(vec3 world, vec3 normal, vec2 uv) {
    vec3 n = normalize(normal);
    vec3 n2 = n * n;
    float shade = n2.x * uFaceShades.x + n2.z * uFaceShades.z
                + n2.y * (n.y > 0.0 ? uFaceShades.y : uFaceShades.w);
    float facing = max(dot(n, uLightDirection), 0.0);
    vLight = uColor * shade * (uAmbient + uLightColor * facing);
#ifdef TILED
    vec3 across = abs(n);
    uv = across.y >= max(across.x, across.z) ? world.xz
       : (across.x >= across.z ? vec2(sign(n.x) * world.z, world.y)
                               : vec2(-sign(n.z) * world.x, world.y));
#endif
    vUv = uv;
    vFog = (dot(world - uCameraPosition, uViewDirection) - uFog.x) * uFog.y;
}
)";

// Preceded by the version line, the kind's definition and SURFACE_LIGHTING.
constexpr const char* SURFACE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aBoneSlot;

uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uBones[7];

void main() {
    mat4 bone = uBones[int(aBoneSlot + 0.5)];
    vec4 world = uModel * (bone * vec4(aPosition, 1.0));
    Light(world.xyz, uNormalMatrix * (mat3(bone) * aNormal), aUv);
    gl_Position = uViewProjection * world;
}
)";

// Preceded by the version line and the kind's definition.
constexpr const char* SURFACE_FRAGMENT = R"(
precision highp float;

in vec2 vUv;
in vec3 vLight;
in float vFog;

uniform sampler2D uTexture;
uniform vec3 uFogColor;

out vec4 fragColor;

void main() {
    vec4 texel = texture(uTexture, vUv);
#ifdef CUTOUT
    // Half a step of 8-bit alpha: exactly the texels stored with alpha 0.
    if (texel.a < 0.5 / 255.0) discard;
#endif
    vec3 lit = min(texel.rgb * vLight, vec3(1.0));
    fragColor = vec4(mix(lit, uFogColor, clamp(vFog, 0.0, 1.0)), 1.0);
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
    std::string head = "#version 330 core\n";
    if (kind == Kind::Cutout) head += "#define CUTOUT\n";
    if (kind == Kind::Tiled) head += "#define TILED\n";
    const std::string vertex = head + SURFACE_LIGHTING + SURFACE_VERTEX;
    auto program = GlProgram::Build(KindName(kind), vertex, head + SURFACE_FRAGMENT);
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
    s.viewDirection = p.Uniform("uViewDirection");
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
