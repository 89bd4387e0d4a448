#pragma once
// The shader every mesh is drawn with, in its two forms: "opaque" (alpha
// ignored) and "cutout" (texels whose alpha is 0 are dropped). GLSL
// "#version 330 core" using nothing OpenGL ES 3.0 lacks.
//
// Per vertex: the bone slot picks one of uBones (slot 0 is the identity and
// stays so); position and normal go through it, then through the model
// matrix. Per fragment: texel x uColor x (uAmbient + uLightColor x
// max(0, n . uLightDirection)), alpha written as 1.
//
// Main thread only, with the GL context current.

#include <epoxy/gl.h>

#include "platform/Result.h"
#include "platform/gl/GlProgram.h"

namespace dl {

struct GlSurfaceShader {
    static constexpr int BONE_SLOTS = 7;  // the identity, then six bones

    GlProgram program;
    GLint viewProjection = -1;
    GLint model = -1;
    GLint normalMatrix = -1;  // inverse transpose of the model matrix's 3x3
    GLint firstBone = -1;     // uBones[1]: slots 1..6, set as one array
    GLint color = -1;
    GLint lightDirection = -1;  // unit, toward the light
    GLint lightColor = -1;
    GLint ambient = -1;

    static Result<GlSurfaceShader> Build(bool cutout);
};

}  // namespace dl
