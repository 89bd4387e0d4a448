/*
 * Turns an object about its vertical axis from the per-frame update, scaled by frame time so that
 * the speed does not depend on the frame rate.
 */
#include "ui/Rotator.h"

#include "platform/ComponentClass.h"
#include "platform/FrameClock.h"
#include "platform/Services.h"

namespace dl::Helper {

void Rotator::Describe(ClassBuilder<Rotator>& c) {
    c.Field("rotateSpeed", &Rotator::rotateSpeed).Field("dirClockWise", &Rotator::dirClockWise);
}

void Rotator::RotateStep() {
    // Degrees for this frame: a speed of 90 over a frame of 0.02 s gives 1.8, or -1.8 when
    // dirClockWise is off.
    const float angle = rotateSpeed * services().clock.deltaTime() * (dirClockWise ? 1.0f : -1.0f);
    transform().Rotate({0.0f, angle, 0.0f});
}

}  // namespace dl::Helper
