/*
 * Assembles the GLSL of the surface forms from shared strings, varied by #define, and looks up the
 * uniforms a frame sets. The vertex stage poses each vertex by its bone and the instance's model
 * matrix, then Light works out the light, texture position and fog share that the fragments
 * interpolate. The fog share crosses unclamped and is clamped per fragment, so it stays right
 * across a large face: with uFog (10, 0.05), depth 20 gives 0.5 and depth 50 gives 2, drawn as 1.
 */
#include "platform/gl/GlSurfaceShader.h"

#include <string>

#include "platform/gl/GlInstances.h"

namespace dl {
namespace {

// The light a face takes and where its texture and the fog stand, per
// vertex: the figures' faces are flat, so it is the same across each face
// (and exact across the ground's one big face), and the fragments, which
// far outnumber the vertices on a software GL, only look up and mix.
constexpr const char* SURFACE_LIGHTING = R"(
layout(location = 11) in vec3 iColor;  // the instance's (GlInstances)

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
    vLight = iColor * shade * (uAmbient + uLightColor * facing);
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

// Preceded by the kind's definition, the definition of
// BONE_ROW and SURFACE_LIGHTING.
constexpr const char* SURFACE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aBoneSlot;
// Per instance (GlInstances); its colour is SURFACE_LIGHTING's iColor.
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 12) in ivec2 iLayerBones;  // texture layer; first bone's texel, or -1

uniform mat4 uViewProjection;
// Bone matrices, four texels (columns) each, BONE_ROW texels to a row.
uniform sampler2D uBones;

flat out float vLayer;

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
    vec4 world = iModel * (bone * vec4(aPosition, 1.0));
    Light(world.xyz, iNormalMatrix * (mat3(bone) * aNormal), aUv);
    vLayer = float(iLayerBones.x);
    gl_Position = uViewProjection * world;
}
)";

// Preceded by the kind's definition.
constexpr const char* SURFACE_FRAGMENT = R"(
in vec2 vUv;
in vec3 vLight;
in float vFog;
flat in float vLayer;

uniform sampler2DArray uTexture;
uniform vec3 uFogColor;

out vec4 fragColor;

void main() {
    vec4 texel = texture(uTexture, vec3(vUv, vLayer));
#ifdef CUTOUT
    // Half a step of 8-bit alpha: exactly the texels stored with alpha 0.
    if (texel.a < 0.5 / 255.0) discard;
#endif
    vec3 lit = min(texel.rgb * vLight, vec3(1.0));
    fragColor = vec4(mix(lit, uFogColor, clamp(vFog, 0.0, 1.0)), 1.0);
}
)";

// The name Build gives the program. Opaque leaves the switch for the last return, which also
// covers a value outside the enum.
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
    std::string head;
    if (kind == Kind::Cutout) head += "#define CUTOUT\n";
    // TILED makes Light replace the mesh's uv by two world coordinates picked by the normal's
    // largest part, y winning ties: at world (5, 2, 3) a wall facing +x takes (3, 2) and a floor
    // takes (5, 3).
    if (kind == Kind::Tiled) head += "#define TILED\n";
    // GLSL needs BONE_ROW and Light to stand before the code that uses them. Bone reads four
    // texels side by side in one row, so BONE_ROW and each instance's first bone texel have to be
    // multiples of four; slot 3 of an instance whose bones start at texel 8 reads texels 16 to 19.
    const std::string vertex = head + "#define BONE_ROW " +
                               std::to_string(GlInstances::BONE_ROW) + "\n" + SURFACE_LIGHTING +
                               SURFACE_VERTEX;
    auto program = GlProgram::Build(KindName(kind), vertex, head + SURFACE_FRAGMENT);
    if (!program) return program.error();

    GlSurfaceShader s;
    s.kind = kind;
    s.program = std::move(program.value());
    const GlProgram& p = s.program;
    s.viewProjection = p.Uniform("uViewProjection");
    s.lightDirection = p.Uniform("uLightDirection");
    s.lightColor = p.Uniform("uLightColor");
    s.ambient = p.Uniform("uAmbient");
    s.faceShades = p.Uniform("uFaceShades");
    s.cameraPosition = p.Uniform("uCameraPosition");
    s.viewDirection = p.Uniform("uViewDirection");
    s.fogColor = p.Uniform("uFogColor");
    s.fog = p.Uniform("uFog");

    // glUniform1i writes to the program in use, and the program keeps the values, so the units are
    // set just once here. Left alone, both samplers would point at unit 0, and GL refuses to draw
    // with two sampler types on one unit.
    glUseProgram(p.id());
    glUniform1i(p.Uniform("uTexture"), 0);
    glUniform1i(p.Uniform("uBones"), 1);
    glUseProgram(0);
    return s;
}

}  // namespace dl
