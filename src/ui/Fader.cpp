/*
 * Moves an Image's alpha to 1 or 0 over time through a frame task. The Start methods store speed,
 * callback and the two direction flags, then start FadeTask, which works from those shared members
 * and not from copies. Setting one flag and clearing the other is how a new fade ends one running
 * the opposite way.
 */
#include "ui/Fader.h"

#include <utility>

#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/ui/Image.h"

namespace dl {

void Fader::Describe(ClassBuilder<Fader>& c) {
    c.Field("image", &Fader::image, FieldAccess::Code)
        .Field("fadingIn", &Fader::fadingIn, FieldAccess::Code)
        .Field("fadingOut", &Fader::fadingOut, FieldAccess::Code)
        .Field("speed", &Fader::speed, FieldAccess::Code);
}

void Fader::Created() {
    image = GetComponent<Image>();
    if (!image) {
        services().log.Write("fader '" + gameObject().Path() + "': no Image on its object");
        return;
    }
    image->raycastTarget = false;
}

void Fader::SetOpaque() { SetAlpha(1.0f); }

void Fader::SetTransparent() { SetAlpha(0.0f); }

// Leaves the flags alone, so a fade in progress carries on from the new alpha at its next step.
void Fader::SetAlpha(float alpha) {
    if (image) image->color.a = alpha;
}

TaskHandle Fader::StartFadeIn(float fadeSpeed) { return StartFadeIn(nullptr, fadeSpeed); }

TaskHandle Fader::StartFadeIn(FadeCallback fadeCallback, float fadeSpeed) {
    // The members must be set before StartTask: the first step runs inside that call, and with the
    // flag still false the loop would be skipped.
    speed = fadeSpeed;
    callback = std::move(fadeCallback);
    fadingIn = true;
    fadingOut = false;
    return StartTask(FadeTask(true));
}

TaskHandle Fader::StartFadeOut(float fadeSpeed) { return StartFadeOut(nullptr, fadeSpeed); }

TaskHandle Fader::StartFadeOut(FadeCallback fadeCallback, float fadeSpeed) {
    speed = fadeSpeed;
    callback = std::move(fadeCallback);
    fadingIn = false;
    fadingOut = true;
    return StartTask(FadeTask(false));
}

FrameTask Fader::FadeTask(bool in) {
    // A reference to the member, so a flag cleared by another Start call during the wait is seen
    // by the loop condition.
    bool& fading = in ? fadingIn : fadingOut;
    while (fading) {
        if (!image) {
            fading = false;
        } else if (in) {
            // With speed 1 a step adds 0.05, so going from 0 to 1 takes about 20 steps, or roughly
            // 0.4 seconds of waits.
            float a = image->color.a + speed * STEP_FACTOR;
            if (a >= 1.0f) {
                a = 1.0f;
                fading = false;
            }
            image->color.a = a;
        } else {
            float a = image->color.a - speed * STEP_FACTOR;
            if (a <= 0.0f) {
                a = 0.0f;
                fading = false;
            }
            image->color.a = a;
        }
        co_await WaitSeconds{STEP_WAIT};
    }
    // A copy, so that a callback which starts another fade (and so replaces
    // `callback`) does not destroy the function it is running in.
    if (FadeCallback call = callback) call();
}

}  // namespace dl
