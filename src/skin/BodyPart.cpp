#include "skin/BodyPart.h"

#include "platform/ComponentClass.h"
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
        if (s) ok = s->Load(skin) && ok;
    }
    return ok;
}

}  // namespace dl
