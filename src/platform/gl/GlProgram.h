#pragma once
// A linked GLSL program. Built and used with the GL context current, on the
// main thread; the program is deleted with the object.
//
// Shader sources are written once, in the GLSL that "#version 330 core" and
// "#version 300 es" share, and carry no version line: Build puts the
// current context's GlslHeader() before each stage. That common subset
// rules out, among others, implicit int-to-float conversions, texture2D and
// its kin, and indexing a uniform array other than by constants and loop
// indices; varyings of integer type must be flat.

#include <epoxy/gl.h>

#include <string_view>

#include "platform/Result.h"

namespace dl {

// The version line and default precisions for the current context: "#version
// 330 core" on desktop GL; on OpenGL ES (and WebGL 2) "#version 300 es" with
// high precision for floats, ints and the sampler types ES gives no default.
std::string_view GlslHeader();

class GlProgram {
public:
    // Compiles both stages, each after GlslHeader(), and links them; the
    // error carries the driver's log and `name`.
    static Result<GlProgram> Build(std::string_view name, std::string_view vertexSource,
                                   std::string_view fragmentSource);

    GlProgram() = default;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    GLuint id() const { return id_; }
    // -1 when the program has no active uniform `name` (GL ignores -1).
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_ = 0;
};

}  // namespace dl
