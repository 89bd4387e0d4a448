#pragma once
// The multisampled target the 3D of a frame is drawn into, resolved into
// the drawable before the interface is drawn over it: 4x multisampling of
// the meshes' edges, on a window and headless alike, whatever the default
// framebuffer offers. On a software GL it costs far more than a frame's
// budget (bench/README.md, "Anti-aliasing"), so GlRenderer leaves it to
// GPUs.
//
// Begin(size) binds it, made or remade at `size`; Resolve() copies the
// samples' mean into the default framebuffer and binds that again. When the
// driver cannot make the target, Begin binds the default framebuffer, so
// the 3D is drawn there without multisampling, and says so once in `why`.
//
// Main thread only, with the GL context current; destroy before the
// context.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace dl {

class GlSceneTarget {
public:
    static constexpr int SAMPLES = 4;

    // Whether GL_RENDERER `name` is a rasterizer on the CPU: Mesa's
    // llvmpipe, softpipe and swrast, or SwiftShader.
    static bool Software(std::string_view name);

    GlSceneTarget() = default;
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;
    ~GlSceneTarget();

    // False when the 3D goes straight to the default framebuffer; `why`
    // is set the first time that happens.
    bool Begin(glm::ivec2 size, std::string* why);
    void Resolve();

private:
    void Free();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
    bool failed_ = false;  // the driver refused: drawn without multisampling
    bool bound_ = false;   // Begin bound the target, so Resolve has work
};

}  // namespace dl
