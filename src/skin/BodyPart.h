#pragma once
// BodyPart: one box of the showcase figure, six Surface faces. `surfaces`
// is filled when the box is created, in the order front, back, left, right,
// top, bottom. Main thread only.

#include <vector>

#include "platform/Component.h"
#include "skin/SkinBoxes.h"

namespace dl {

template <class T>
class ClassBuilder;
class PixelTexture;
class Surface;

class BodyPart : public Component {
public:
    Surface* front = nullptr;
    Surface* back = nullptr;
    Surface* left = nullptr;
    Surface* right = nullptr;
    Surface* top = nullptr;
    Surface* bottom = nullptr;
    std::vector<Surface*> surfaces;

    static void Describe(ClassBuilder<BodyPart>& c);

    // Loads the six faces from a 64x64 skin; false if any face did not fit.
    bool Load(const PixelTexture& skin);

    // Makes this box `box` of `layer` once it is created: its place in the
    // Body (figure pixels), its faces' quads (FaceQuad.h) and the rectangles
    // of the skin they show (Surface::SetRect).
    void Shape(const skin::SkinBox& box, skin::SkinLayer layer);

protected:
    void Created() override;
};

}  // namespace dl
