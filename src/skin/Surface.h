#pragma once
// Surface: one face of a box of the showcase figure. It sits on the object
// that carries the face's quad and its MeshRenderer, and shows its own small
// texture: an exact copy of its rectangle of the skin (not mirrored, rotated
// or scaled; which edge is up is the quad's business).
//
// Created: looks up the renderer, captures the rectangle and makes the face
// texture (width x height, point filtered, with mipmaps) as the main texture
// of the renderer's own material. Later changes to x, y, width or height
// have no effect; SetRect changes the rectangle. Main thread only.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/PixelTexture.h"

namespace dl {

template <class T>
class ClassBuilder;
class MeshRenderer;

class Surface : public Component {
public:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    MeshRenderer* faceRenderer = nullptr;
    Rect faceRect;
    std::shared_ptr<PixelTexture> faceTexture;

    static void Describe(ClassBuilder<Surface>& c);

    // Copies the face's rectangle of `skin` into the face texture and applies
    // it. Returns false, and clears the face to transparent, when the
    // rectangle does not lie inside `skin`.
    bool Load(const PixelTexture& skin);

    // Shows `rect` of the skins loaded from now on: the fields and faceRect
    // take it, and once the face is created, a rectangle of another size
    // gets a new, clear face texture of its size on the renderer's material.
    void SetRect(PixelRect rect);

    // A clear face texture of `width` x `height`, as a face makes its own.
    static std::shared_ptr<PixelTexture> BlankFaceTexture(int width, int height);

protected:
    void Created() override;

private:
    void MakeFaceTexture();
};

// One blank face texture (BlankFaceTexture) of each size the showcase
// figure's faces take, classic and slim arms alike: what a renderer can
// draw ahead of the figure's first showing, before any face exists.
std::vector<std::shared_ptr<const PixelTexture>> FaceTextureSizes();

}  // namespace dl
