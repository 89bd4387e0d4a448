/*
 * Keeps one framebuffer with a multisampled colour and depth buffer, remade only when the frame's
 * size changes. Begin and Resolve work as a pair through bound_: Begin sets it when the target
 * takes the drawing, and Resolve does nothing without it. A refusal by the driver is remembered in
 * failed_ for the object's life.
 */
#include "platform/gl/GlSceneTarget.h"

#include <algorithm>

namespace dl {

bool GlSceneTarget::Software(std::string_view name) {
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"}) {
        if (name.find(cpu) != std::string_view::npos) return true;
    }
    return false;
}

GlSceneTarget::~GlSceneTarget() { Free(); }

// Clearing size_ makes the next Begin build afresh, and clearing the names lets a second call, or
// the destructor of an object that never drew, make no GL calls.
void GlSceneTarget::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

bool GlSceneTarget::Begin(glm::ivec2 size, std::string* why) {
    bound_ = false;
    if (failed_) return false;
    if (size != size_) {
        Free();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Both attachments need this same count for the framebuffer to be complete. A driver limit
        // of 8 gives 4; a limit of 1 gives 1, which is turned down below.
        const GLsizei samples = std::min<GLsizei>(SAMPLES, most);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                         size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (samples < 2 || status != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Free();
            failed_ = true;
            if (why) {
                *why = "3D drawn without multisampling: the driver offers " +
                       std::to_string(samples) + " samples, framebuffer status " +
                       std::to_string(status);
            }
            return false;
        }
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    bound_ = true;
    return true;
}

void GlSceneTarget::Resolve() {
    if (!bound_) return;
    bound_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The two rectangles must match, since GL does not scale while it resolves samples. Depth
    // stays behind in the target.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace dl
