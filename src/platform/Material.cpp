/*
 * Registers the renderer's fields and copies the shared material once, or a default Material when
 * none is set.
 */
#include "platform/Material.h"

#include "platform/ComponentClass.h"

namespace dl {

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& c) {
    c.Field("mesh", &MeshRenderer::mesh);
    c.Field("material", &MeshRenderer::shared_);
}

Material& MeshRenderer::material() {
    if (!own_) own_ = std::make_shared<Material>(shared_ ? *shared_ : Material{});
    return *own_;
}

}  // namespace dl
