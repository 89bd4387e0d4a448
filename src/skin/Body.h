#pragma once
// Body: the twelve boxes of the showcase figure, six for the first layer of
// a skin and six for the layer drawn over it. `parts` is filled when the
// body is created: head, body, leftArm, rightArm, leftLeg, rightLeg, then
// the same six second-layer boxes.
//
// The boxes start as the classic figure's (SkinBoxes.h). Each skin shown
// gives the arm boxes of both layers its arm model (ArmModelOf): a slim
// skin narrows them to the slim figure's, faces and rectangles, and a
// classic one widens them back.
//
// The body, its boxes and their faces must all have been created before the
// first LoadSkin (activating the figure creates them). Main thread only.

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/PixelTexture.h"
#include "skin/SkinBoxes.h"

namespace dl {

template <class T>
class ClassBuilder;
class BodyPart;

class Body : public Component {
public:
    std::shared_ptr<const PixelTexture> emptySkinTemplate;
    BodyPart* head = nullptr;
    BodyPart* body = nullptr;
    BodyPart* leftArm = nullptr;
    BodyPart* rightArm = nullptr;
    BodyPart* leftLeg = nullptr;
    BodyPart* rightLeg = nullptr;
    BodyPart* head2 = nullptr;
    BodyPart* body2 = nullptr;
    BodyPart* leftArm2 = nullptr;
    BodyPart* rightArm2 = nullptr;
    BodyPart* leftLeg2 = nullptr;
    BodyPart* rightLeg2 = nullptr;
    // The 64x64 skin shown now: the texture last passed in, or its
    // conversion, which only the body holds.
    std::shared_ptr<const PixelTexture> skinTexture;
    std::vector<BodyPart*> parts;

    static void Describe(ClassBuilder<Body>& c);

    // Shows `skin` on all 72 faces, the arms shaped for its arm model. A
    // skin whose height is not 64 is taken as legacy and converted first;
    // the width is never looked at. A null skin changes nothing. Every face
    // is rewritten, so nothing of an earlier skin remains. A skin of neither
    // layout gets one log line, and faces whose rectangle it does not cover
    // are cleared.
    void LoadSkin(std::shared_ptr<const PixelTexture> skin);

    // A new 64x64 skin from a legacy one, over emptySkinTemplate.
    std::shared_ptr<PixelTexture> ConvertLegacySkin(const PixelTexture& legacy) const;

    // The arm model the arm boxes are shaped for now.
    skin::ArmModel armModel() const { return armModel_; }

protected:
    void Created() override;

private:
    void ShapeArms(skin::ArmModel model);
    skin::ArmModel armModel_ = skin::ArmModel::Classic;
};

}  // namespace dl
