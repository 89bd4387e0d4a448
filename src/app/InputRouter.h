#pragma once
// The input router: what of a frame's input reaches the scene while the ads
// are up. An interstitial or a video on screen covers the scene: the held
// pointer, the back key and typing go to the ad alone. A press the ads took
// (any press while one of them covers the screen, a press over a shown
// banner's strip) does not reach the scene. Releases always do, so a button
// held when an ad came up is still let go.
//
// Pure: the caller asks the ads (Modal() as the frame begins, then
// HandlePointer() with the frame's input) and hands the scene what comes
// back.

#include <string>

#include "platform/Services.h"

namespace dl {

// One frame's pointer, keys and typing.
struct SceneInput {
    InputState state;
    bool pointerReleased = false;  // the pointer went up this frame
    std::string text;              // typed this frame, UTF-8
    int backspaces = 0;            // Backspace presses this frame
};

// What the ads said about this frame.
struct AdCover {
    bool modal = false;        // an interstitial or a video was on screen as the frame began
    bool tookPointer = false;  // the ads took this frame's pointer
};

SceneInput RouteInput(SceneInput input, AdCover ads);

}  // namespace dl
