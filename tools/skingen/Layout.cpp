#include "Layout.h"

#include "skin/SkinLayout.h"

namespace skingen {

namespace {

using dl::skin::SKIN_SIZE;

// A block of the 64-row layout, from the top row down.
Area FromTop(dl::PixelRect r) { return {r.x, SKIN_SIZE - r.y - r.height, r.width, r.height}; }

dl::skin::SkinLayer LayerOf(Layer layer) {
    return layer == Layer::Base ? dl::skin::SkinLayer::First : dl::skin::SkinLayer::Second;
}

}  // namespace

std::optional<Box> FindBox(Format format, ArmModel arms, Part part, Layer layer) {
    if (format == Format::Legacy) {
        // The old layout ends at row 32: the limbs on the left side reuse the
        // right ones and only the head has a second layer.
        if (part == Part::LeftArm || part == Part::LeftLeg) return std::nullopt;
        if (layer == Layer::Outer && part != Part::Head) return std::nullopt;
    }
    const dl::skin::SkinBox& box = dl::skin::BoxOf(part, arms);
    const Area net = FromTop(dl::skin::NetRect(box, LayerOf(layer)));
    return Box{net.u, net.v, box.size.x, box.size.y, box.size.z};
}

Area FaceArea(ArmModel arms, Part part, Layer layer, Face face) {
    return FromTop(dl::skin::FaceRect(dl::skin::BoxOf(part, arms), LayerOf(layer), face));
}

int TextureHeight(Format format) {
    return format == Format::Legacy ? dl::skin::LEGACY_HEIGHT : SKIN_SIZE;
}

}  // namespace skingen
