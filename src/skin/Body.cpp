/*
 * Turns one skin texture into the look of all the figure's boxes. LoadSkin first fits the arms to
 * the skin, then brings the texture to the 64-pixel height, keeps it in skinTexture and passes it
 * to each box in `parts`. Boxes left unset in the scene stay in the list as null and are skipped.
 */
#include "skin/Body.h"

#include <string>
#include <tuple>

#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "skin/BodyPart.h"
#include "skin/SkinLayout.h"

namespace dl {

void Body::Describe(ClassBuilder<Body>& c) {
    c.Field("emptySkinTemplate", &Body::emptySkinTemplate)
        .Field("head", &Body::head)
        .Field("body", &Body::body)
        .Field("leftArm", &Body::leftArm)
        .Field("rightArm", &Body::rightArm)
        .Field("leftLeg", &Body::leftLeg)
        .Field("rightLeg", &Body::rightLeg)
        .Field("head2", &Body::head2)
        .Field("body2", &Body::body2)
        .Field("leftArm2", &Body::leftArm2)
        .Field("rightArm2", &Body::rightArm2)
        .Field("leftLeg2", &Body::leftLeg2)
        .Field("rightLeg2", &Body::rightLeg2)
        .Field("skinTexture", &Body::skinTexture, FieldAccess::Code)
        .Field("parts", &Body::parts, FieldAccess::Code);
}

// Copies the pointers as they are now; a box field assigned later does not reach `parts`.
void Body::Created() {
    parts = {head, body, leftArm, rightArm, leftLeg, rightLeg,
             head2, body2, leftArm2, rightArm2, leftLeg2, rightLeg2};
}

std::shared_ptr<PixelTexture> Body::ConvertLegacySkin(const PixelTexture& legacy) const {
    return skin::ConvertLegacySkin(legacy, emptySkinTemplate.get());
}

void Body::LoadSkin(std::shared_ptr<const PixelTexture> skin) {
    if (!skin) return;
    // An odd size is only logged, not refused: a 128x64 skin is loaded unconverted, a 64x48 one
    // goes through the legacy conversion.
    if (skin::LayoutOf(*skin) == skin::Layout::Other) {
        services().log.Write("skin of " + std::to_string(skin->width()) + "x" +
                             std::to_string(skin->height()) +
                             " pixels is neither 64x64 nor 64x32; faces it does not cover are "
                             "left clear");
    }
    // The model is read from the skin as passed in, before any conversion. Shaping must precede
    // the loading loop, because it sets the rectangles the arm faces show.
    ShapeArms(skin::ArmModelOf(*skin));
    if (skin->height() != skin::SKIN_SIZE) skin = ConvertLegacySkin(*skin);
    skinTexture = std::move(skin);
    for (BodyPart* part : parts) {
        if (part) part->Load(*skinTexture);
    }
}

void Body::ShapeArms(skin::ArmModel model) {
    // armModel_ starts as Classic, so a first classic skin leaves the arms as the scene built
    // them.
    if (model == armModel_) return;
    armModel_ = model;
    using skin::Part;
    using skin::SkinLayer;
    const std::tuple<BodyPart*, Part, SkinLayer> arms[] = {
        {leftArm, Part::LeftArm, SkinLayer::First},
        {rightArm, Part::RightArm, SkinLayer::First},
        {leftArm2, Part::LeftArm, SkinLayer::Second},
        {rightArm2, Part::RightArm, SkinLayer::Second},
    };
    // Both layers of an arm share one box; the layer argument alone distinguishes their faces.
    for (const auto& [part, arm, layer] : arms) {
        if (part) part->Shape(skin::BoxOf(arm, model), layer);
    }
}

}  // namespace dl
