#pragma once
// The shader every mesh is drawn with, in three forms: "opaque" (alpha
// ignored), "cutout" (texels whose alpha is 0 are dropped) and "tiled"
// (opaque, the texture laid on in world space: one repeat per scene unit,
// on the horizontal plane for faces that look up or down and on the
// vertical plane they face for the others, upright). Written in the GLSL
// that desktop GL and OpenGL ES share (GlProgram.h). It draws instances
// (GlInstances): each its own model matrix, colour, texture layer and bones.
//
// Per vertex: the bone slot picks the instance's bone (slot 0, and every
// slot of an instance without bones, is the identity); position and normal
// go through it, then through the model matrix. The light, with n the unit
// world normal and colour the instance's,
//   colour x shade(n) x (uAmbient + uLightColor x max(0, n . uLightDirection))
// where shade weighs uFaceShades as Camera.h's FACE_SHADES says (all 1:
// unshaded), is worked out per vertex, as is the fog's share:
// clamp((depth along uViewDirection from uCameraPosition - uFog.x) x uFog.y,
// 0, 1) (uFog.y = 0: no fog). Per fragment: texel of the instance's layer of
// uTexture x light, mixed toward uFogColor by the fog's share; alpha written
// as 1.
//
// Texture units: 0 the texture array, 1 the bone texture.
//
// Main thread only, with the GL context current.

#include <epoxy/gl.h>

#include "platform/Result.h"
#include "platform/gl/GlProgram.h"

namespace dl {

struct GlSurfaceShader {
    enum class Kind { Opaque, Cutout, Tiled };

    Kind kind = Kind::Opaque;
    GlProgram program;
    GLint viewProjection = -1;
    GLint lightDirection = -1;  // unit, toward the light
    GLint lightColor = -1;
    GLint ambient = -1;
    GLint faceShades = -1;
    GLint cameraPosition = -1;
    GLint viewDirection = -1;  // unit, the camera's forward
    GLint fogColor = -1;
    GLint fog = -1;  // (start, 1 / (end - start))

    static Result<GlSurfaceShader> Build(Kind kind);
};

}  // namespace dl
