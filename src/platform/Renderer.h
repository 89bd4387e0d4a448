#pragma once
// The drawing backend as the rest of the program sees it. The GL backend
// (platform/gl) implements it; NullRenderer draws nothing (logic-only runs).
//
// Frame: Draw() runs in step 8 of the frame (Scene.h), after the GUI pass;
// it draws the scene's cameras, then the UI and GUI pass on top. Main thread
// only, with the GL context current.

#include <glm/glm.hpp>

#include "platform/PixelTexture.h"
#include "platform/Result.h"

namespace dl {

class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the 3D scene into a drawable of `size` pixels.
    virtual void DrawScene(Scene& scene, glm::ivec2 size) = 0;
    // A handle by which UI drawing refers to `texture` (an ImTextureID for
    // the GL backend); uploads the texture when it changed since last time.
    virtual void* TextureHandle(const PixelTexture& texture) = 0;
    // The drawable as it is now, row 0 at the bottom.
    virtual Result<PixelTexture> ReadPixels() = 0;
    // Draw calls issued by the last DrawScene (for benchmarks).
    virtual int drawCalls() const = 0;
};

class NullRenderer : public Renderer {
public:
    void DrawScene(Scene&, glm::ivec2) override {}
    void* TextureHandle(const PixelTexture&) override { return nullptr; }
    Result<PixelTexture> ReadPixels() override {
        return Error{"nothing is drawn in a logic-only run (--no-draw)"};
    }
    int drawCalls() const override { return 0; }
};

}  // namespace dl
