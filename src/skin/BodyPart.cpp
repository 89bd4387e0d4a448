/*
 * Passes a skin, or a new shape, on to the faces of one box. Load and Shape both walk `surfaces`,
 * which is empty until Created runs, so calling either earlier reaches no face.
 */
#include "skin/BodyPart.h"

#include "platform/ComponentClass.h"
#include "skin/FaceQuad.h"
#include "skin/Surface.h"

namespace dl {

void BodyPart::Describe(ClassBuilder<BodyPart>& c) {
    c.Field("front", &BodyPart::front)
        .Field("back", &BodyPart::back)
        .Field("left", &BodyPart::left)
        .Field("right", &BodyPart::right)
        .Field("top", &BodyPart::top)
        .Field("bottom", &BodyPart::bottom)
        .Field("surfaces", &BodyPart::surfaces, FieldAccess::Code);
}

void BodyPart::Created() { surfaces = {front, back, left, right, top, bottom}; }

bool BodyPart::Load(const PixelTexture& skin) {
    bool ok = true;
    for (Surface* s : surfaces) {
        // Load stands before `&& ok` so that a face which fails does not keep the later ones from
        // loading.
        if (s) ok = s->Load(skin) && ok;
    }
    return ok;
}

void BodyPart::Shape(const skin::SkinBox& box, skin::SkinLayer layer) {
    transform().SetLocalPosition(skin::BoxCentre(box));
    for (std::size_t f = 0; f < surfaces.size(); ++f) {
        Surface* s = surfaces[f];
        if (!s) continue;
        // The index pairs surfaces[f] with skin::FACES[f], so the order set in Created has to
        // match that array; otherwise a face would get another's quad and rectangle.
        const skin::FaceQuad quad = skin::FaceQuadOf(box, layer, skin::FACES[f]);
        s->transform().SetLocalPosition(quad.position);
        s->transform().SetLocalEulerAngles(quad.euler);
        s->transform().SetLocalScale(quad.scale);
        s->SetRect(skin::FaceRect(box, layer, skin::FACES[f]));
    }
}

}  // namespace dl
