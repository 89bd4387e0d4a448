#pragma once
// A linked GLSL program. Built and used with the GL context current, on the
// main thread; the program is deleted with the object.

#include <epoxy/gl.h>

#include <string_view>

#include "platform/Result.h"

namespace dl {

class GlProgram {
public:
    // Compiles both stages and links them; the error carries the driver's
    // log and `name`.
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
