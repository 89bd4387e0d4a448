/*
 * Builds a GL program from two stage sources and owns its name until destruction. Build compiles
 * the vertex stage, then the fragment stage, then links, and stops at the first failure with the
 * driver's log in the error.
 */
#include "platform/gl/GlProgram.h"

#include <string>
#include <utility>

namespace dl {
namespace {

// Shaders and programs have separate query functions, hence the flag. The reported length counts
// the closing NUL, which is trimmed together with trailing newlines; an object without a log gives
// an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

constexpr const char* DESKTOP_VERSION = "#version 330 core";
constexpr const char* ES_VERSION = "#version 300 es";

Result<GLuint> Compile(GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const std::string_view header = GlslHeader();
    // The header goes in as a separate first string because the version line must precede all
    // other code. Lengths are passed since a string_view need not end in NUL.
    const GLchar* texts[] = {header.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, texts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        return Error{std::move(log)};
    }
    return shader;
}

}  // namespace

// The strings are static so that the returned views stay valid. Which one applies is decided on
// each call, so a context must be current.
std::string_view GlslHeader() {
    static const std::string desktop = std::string(DESKTOP_VERSION) + "\n";
    static const std::string es = std::string(ES_VERSION) +
                                  "\n"
                                  "precision highp float;\n"
                                  "precision highp int;\n"
                                  "precision highp sampler2D;\n"
                                  "precision highp sampler2DArray;\n";
    return epoxy_is_desktop_gl() ? desktop : es;
}

Result<GlProgram> GlProgram::Build(std::string_view name, std::string_view vertexSource,
                                   std::string_view fragmentSource) {
    // A failed link of "particles" reads: shader 'particles': link: followed by the log.
    auto fail = [&](const char* what, const std::string& log) {
        return Error{"shader '" + std::string(name) + "': " + what + ": " + log};
    };
    auto vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex) return fail("vertex stage", vertex.error().message);
    auto fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        // The stages are bare GL names without an owner, so the finished vertex stage has to be
        // deleted by hand here.
        glDeleteShader(vertex.value());
        return fail("fragment stage", fragment.error().message);
    }
    // From here the object owns the program, so the early return on a failed link deletes it too.
    GlProgram program(glCreateProgram());
    glAttachShader(program.id_, vertex.value());
    glAttachShader(program.id_, fragment.value());
    glLinkProgram(program.id_);
    // The program keeps what it linked; the stages are no longer needed.
    glDeleteShader(vertex.value());
    glDeleteShader(fragment.value());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) return fail("link", InfoLog(program.id_, true));
    return program;
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test a move onto itself would delete the program it is meant to keep.
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace dl
