#pragma once
// Dear ImGui's draw data drawn into the bound framebuffer: GlRenderer's UI
// pass, after DrawScene. It reads no GL state back (in a browser each query
// waits on the GPU) and restores none: Draw sets every state it draws with
// and leaves it so, and DrawScene sets its own again.
//
// Create() is for the current ImGui context: it uploads the context's font
// atlas as RGBA, sampled nearest (the pixel font draws its glyphs at whole
// multiples), gives ImGui the texture (ImFontAtlas::SetTexID) and frees the
// atlas's CPU copy, which ImGui builds again only if asked for it. It also
// tells ImGui that draw commands may carry a vertex offset, so a draw list
// is not held to the 64K vertices of 16-bit indices. Detach() takes the
// texture and that flag back from the current context, before it or this
// goes; the destructor frees the GL objects whether or not a context is left.
//
// Draw(data) uploads all draw lists into one vertex and one index buffer
// (orphaned each frame) and draws each command with its texture, a GL
// texture name (GlRenderer::TextureHandle, or the atlas), clipped to its
// rectangle. The state: viewport over the framebuffer (DisplaySize times
// FramebufferScale), blending of source alpha over (the alpha channel ONE,
// ONE_MINUS_SRC_ALPHA), scissor test on, depth test and face culling off,
// texture unit 0 active with no sampler object. Commands' callbacks
// (ImDrawCmd::UserCallback) are not called: the program adds none.
//
// Main thread only, with the GL context current; destroy before the
// context.

#include <epoxy/gl.h>

#include <memory>

#include "platform/Result.h"
#include "platform/gl/GlProgram.h"

struct ImDrawData;

namespace dl {

class GlImGui {
public:
    // Fails when the shader does not build or the atlas has no pixels.
    static Result<std::unique_ptr<GlImGui>> Create();
    GlImGui(const GlImGui&) = delete;
    GlImGui& operator=(const GlImGui&) = delete;
    ~GlImGui();

    void Detach();
    void Draw(const ImDrawData& data);

private:
    explicit GlImGui(GlProgram program);

    GlProgram program_;
    GLint projection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLuint font_ = 0;
};

}  // namespace dl
