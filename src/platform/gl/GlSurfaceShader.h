#pragma once
// The shader every mesh is drawn with, in its two forms: "opaque" (alpha
// ignored) and "cutout" (texels whose alpha is 0 are dropped). GLSL
// "#version 330 core" using nothing OpenGL ES 3.0 lacks. It draws instances
// (GlInstances): each its own model matrix, colour, texture layer and bones.
//
// Per vertex: the bone slot picks the instance's bone (slot 0, and every
// slot of an instance without bones, is the identity); position and normal
// go through it, then through the model matrix. Per fragment: texel of the
// instance's layer of uTexture x colour x (uAmbient + uLightColor x
// max(0, n . uLightDirection)), alpha written as 1.
//
// Texture units: 0 the texture array, 1 the bone texture.
//
// Main thread only, with the GL context current.

#include <epoxy/gl.h>

#include "platform/Result.h"
#include "platform/gl/GlProgram.h"

namespace dl {

struct GlSurfaceShader {
    GlProgram program;
    GLint viewProjection = -1;
    GLint lightDirection = -1;  // unit, toward the light
    GLint lightColor = -1;
    GLint ambient = -1;

    static Result<GlSurfaceShader> Build(bool cutout);
};

}  // namespace dl
