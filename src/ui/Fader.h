#pragma once
// Fader: fades the full-screen UI Image on its own object in (alpha up to 1,
// covering the screen) or out (alpha down to 0) in steps run by a frame
// task. Only the alpha changes; red, green and blue stay as the scene set
// them.
//
// A fade step changes alpha by speed * STEP_FACTOR and then waits
// STEP_WAIT seconds. The first step runs inside StartFadeIn/StartFadeOut.
// The end value (1 or 0) is set exactly and clears the direction's flag;
// the step after that runs the callback stored at that moment (if any) and
// ends the task, so the returned handle completes one wait after the end
// value. Every step reads speed, callback and its flag afresh: starting a
// fade clears the other direction's flag, so a task of the other direction
// ends at its next step and runs the new fade's callback. A fade with speed
// 0 runs until a fade in the other direction is started.
//
// The image never takes pointer events: Created() clears its
// raycastTarget, so presses and the figures' tap test pass through the
// cover even while it is invisible. Without an Image on the object the
// fader logs once, leaves alpha alone and each fade ends as if its end value
// had been reached.
//
// Tasks stop when the object is deactivated or destroyed. Fields are
// managed by code, none is set in a scene. Main thread only.

#include <functional>

#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;
class Image;

using FadeCallback = std::function<void()>;

class Fader : public Component {
public:
    static constexpr float STEP_FACTOR = 0.05f;
    static constexpr float STEP_WAIT = 0.02f;

    Image* image = nullptr;
    bool fadingIn = false;
    bool fadingOut = false;
    FadeCallback callback;
    float speed = 0;

    static void Describe(ClassBuilder<Fader>& c);

    void SetOpaque();
    void SetTransparent();

    TaskHandle StartFadeIn(float fadeSpeed);
    TaskHandle StartFadeIn(FadeCallback fadeCallback, float fadeSpeed);
    TaskHandle StartFadeOut(float fadeSpeed);
    TaskHandle StartFadeOut(FadeCallback fadeCallback, float fadeSpeed);

protected:
    void Created() override;

private:
    void SetAlpha(float alpha);
    // `in`: steps towards 1 while fadingIn holds, else towards 0 while
    // fadingOut holds.
    FrameTask FadeTask(bool in);
};

}  // namespace dl
