/*
 * Filters a copy of one frame's input by what the ads reported, passing pointerReleased through
 * untouched in every case.
 */
#include "app/InputRouter.h"

namespace dl {

SceneInput RouteInput(SceneInput input, AdCover ads) {
    if (ads.tookPointer) input.state.pointerPressed = false;
    if (ads.modal) {
        input.state.pointerHeld = false;
        input.state.backKey = false;
        input.text.clear();
        input.backspaces = 0;
    }
    return input;
}

}  // namespace dl
