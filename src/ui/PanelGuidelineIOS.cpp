/*
 * Steps through guideline pages, each a sprite with an optional text, on a repeating timer. Show
 * restarts the page counter and the timer, and RotateGuideline advances the counter and puts that
 * page on the image and text.
 */
#include "ui/PanelGuidelineIOS.h"

#include "platform/ComponentClass.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace dl {

void PanelGuidelineIOS::Describe(ClassBuilder<PanelGuidelineIOS>& c) {
    c.Field("sprites", &PanelGuidelineIOS::sprites)
        .Field("texts", &PanelGuidelineIOS::texts)
        .Field("imageGuideline", &PanelGuidelineIOS::imageGuideline)
        .Field("textGuideline", &PanelGuidelineIOS::textGuideline)
        .Field("guidelineIndex", &PanelGuidelineIOS::guidelineIndex_, FieldAccess::Code)
        .Handler("Show", &PanelGuidelineIOS::Show)
        .Handler("Hide", &PanelGuidelineIOS::Hide)
        .Handler("ResetGuideline", &PanelGuidelineIOS::ResetGuideline);
}

void PanelGuidelineIOS::Show() {
    // Drops the timer of an earlier Show; without this, a second Show would add another and the
    // pages would turn twice per interval.
    CancelInvoke();
    guidelineIndex_ = 0;
    gameObject().SetActive(true);
    InvokeRepeating([this] { RotateGuideline(); }, ROTATE_INTERVAL, ROTATE_INTERVAL);
}

void PanelGuidelineIOS::Hide() { gameObject().SetActive(false); }

void PanelGuidelineIOS::ResetGuideline() { guidelineIndex_ = 0; }

void PanelGuidelineIOS::RotateGuideline() {
    // With no sprites the remainder below would divide by zero.
    if (sprites.empty()) return;
    // Wraps after the last page: with 3 sprites, index 2 becomes 3 % 3 = 0.
    guidelineIndex_ = (guidelineIndex_ + 1) % static_cast<int>(sprites.size());
    const size_t page = static_cast<size_t>(guidelineIndex_);
    if (imageGuideline) imageGuideline->SetSprite(sprites[page]);
    // The sprites set the number of pages; a page beyond the end of texts leaves the previous text
    // standing.
    if (textGuideline && page < texts.size()) textGuideline->text = texts[page];
}

}  // namespace dl
