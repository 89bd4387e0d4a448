#pragma once
// Materials and renderers.
//
// A Material names a shader ("opaque": every texel drawn; "cutout": texels
// with alpha 0 are not drawn; "tiled": opaque, the texture laid on in world
// space, one repeat per scene unit, as blocks are) and holds a main texture
// and a colour.
// Materials named in assets/materials.json are shared by every renderer that
// names them. MeshRenderer::material() gives the renderer its own instance,
// a copy made on first use, so changing its texture changes only this
// renderer; sharedMaterial() is the shared one. Main thread only.

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/PixelTexture.h"

namespace dl {

template <class T>
class ClassBuilder;

struct Material {
    std::string name;
    std::string shader = "opaque";
    std::shared_ptr<const PixelTexture> mainTexture;
    Color color;
};

class MeshRenderer : public Component {
public:
    // Built-in mesh to draw ("Quad", …); the renderer backend knows them.
    std::string mesh;

    static void Describe(ClassBuilder<MeshRenderer>& c);

    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    // This renderer's own instance (never null).
    Material& material();
    bool hasOwnMaterial() const { return static_cast<bool>(own_); }

private:
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> own_;
};

}  // namespace dl
