#include "platform/gl/GlSurfaceShader.h"

#include <string>

#include "platform/gl/GlInstances.h"

namespace dl {
namespace {

// Preceded by the version line and the definition of BONE_ROW.
constexpr const char* SURFACE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aBoneSlot;
// Per instance (GlInstances).
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec3 iColor;
layout(location = 12) in ivec2 iLayerBones;  // texture layer; first bone's texel, or -1

uniform mat4 uViewProjection;
// Bone matrices, four texels (columns) each, BONE_ROW texels to a row.
uniform highp sampler2D uBones;

out vec3 vUv;
out vec3 vNormal;
out vec3 vColor;

mat4 Bone() {
    int slot = int(aBoneSlot + 0.5);
    if (slot == 0 || iLayerBones.y < 0) return mat4(1.0);
    int texel = iLayerBones.y + 4 * (slot - 1);
    ivec2 at = ivec2(texel % BONE_ROW, texel / BONE_ROW);
    return mat4(texelFetch(uBones, at, 0), texelFetch(uBones, at + ivec2(1, 0), 0),
                texelFetch(uBones, at + ivec2(2, 0), 0), texelFetch(uBones, at + ivec2(3, 0), 0));
}

void main() {
    mat4 bone = Bone();
    vUv = vec3(aUv, float(iLayerBones.x));
    vColor = iColor;
    vNormal = iNormalMatrix * (mat3(bone) * aNormal);
    gl_Position = uViewProjection * (iModel * (bone * vec4(aPosition, 1.0)));
}
)";

// Preceded by the version line and, for "cutout", a CUTOUT definition.
constexpr const char* SURFACE_FRAGMENT = R"(
precision highp float;

in vec3 vUv;
in vec3 vNormal;
in vec3 vColor;

uniform highp sampler2DArray uTexture;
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
    fragColor = vec4(texel.rgb * vColor * light, 1.0);
}
)";

}  // namespace

Result<GlSurfaceShader> GlSurfaceShader::Build(bool cutout) {
    std::string fragment = "#version 330 core\n";
    if (cutout) fragment += "#define CUTOUT\n";
    fragment += SURFACE_FRAGMENT;
    const std::string vertex = "#version 330 core\n#define BONE_ROW " +
                               std::to_string(GlInstances::BONE_ROW) + "\n" + SURFACE_VERTEX;
    auto program = GlProgram::Build(cutout ? "cutout" : "opaque", vertex, fragment);
    if (!program) return program.error();

    GlSurfaceShader s;
    s.program = std::move(program.value());
    const GlProgram& p = s.program;
    s.viewProjection = p.Uniform("uViewProjection");
    s.lightDirection = p.Uniform("uLightDirection");
    s.lightColor = p.Uniform("uLightColor");
    s.ambient = p.Uniform("uAmbient");

    glUseProgram(p.id());
    glUniform1i(p.Uniform("uTexture"), 0);
    glUniform1i(p.Uniform("uBones"), 1);
    glUseProgram(0);
    return s;
}

}  // namespace dl
