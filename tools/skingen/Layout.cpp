#include "Layout.h"

namespace skingen {

namespace {

struct Placement {
    Part part;
    int baseU, baseV, outerU, outerV;
    int w, h, d;
};

constexpr Placement kModern[] = {
    {Part::Head, 0, 0, 32, 0, 8, 8, 8},         {Part::Body, 16, 16, 16, 32, 8, 12, 4},
    {Part::RightArm, 40, 16, 40, 32, 4, 12, 4}, {Part::LeftArm, 32, 48, 48, 48, 4, 12, 4},
    {Part::RightLeg, 0, 16, 0, 32, 4, 12, 4},   {Part::LeftLeg, 16, 48, 0, 48, 4, 12, 4},
};

}  // namespace

std::optional<Box> FindBox(Format format, Part part, Layer layer) {
    if (format == Format::Legacy) {
        // The old layout ends at row 32: the limbs on the left side reuse the
        // right ones and only the head has a second layer.
        if (part == Part::LeftArm || part == Part::LeftLeg) return std::nullopt;
        if (layer == Layer::Outer && part != Part::Head) return std::nullopt;
    }
    for (const Placement& p : kModern) {
        if (p.part != part) continue;
        if (layer == Layer::Base) return Box{p.baseU, p.baseV, p.w, p.h, p.d};
        return Box{p.outerU, p.outerV, p.w, p.h, p.d};
    }
    return std::nullopt;
}

Area FaceArea(const Box& b, Face face) {
    switch (face) {
        case Face::Top: return {b.u + b.d, b.v, b.w, b.d};
        case Face::Bottom: return {b.u + b.d + b.w, b.v, b.w, b.d};
        case Face::Right: return {b.u, b.v + b.d, b.d, b.h};
        case Face::Front: return {b.u + b.d, b.v + b.d, b.w, b.h};
        case Face::Left: return {b.u + b.d + b.w, b.v + b.d, b.d, b.h};
        case Face::Back: return {b.u + 2 * b.d + b.w, b.v + b.d, b.w, b.h};
    }
    return {};
}

int TextureHeight(Format format) { return format == Format::Legacy ? 32 : 64; }

}  // namespace skingen
