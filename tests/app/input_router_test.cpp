// The input router: an ad on screen takes presses, the held pointer, the
// back key and typing, while releases still reach the scene (the release
// that closes an interstitial too); a banner takes only the press it took
// over its strip (house_ads_test.cpp has where the strip is).

#include <gtest/gtest.h>

#include "app/InputRouter.h"

namespace dl {
namespace {

// Everything a frame can carry, at once.
SceneInput Busy() {
    SceneInput in;
    in.state = {{100.0f, 900.0f}, true, true, true};
    in.pointerReleased = true;  // a press and a release in one frame
    in.text = "ab";
    in.backspaces = 2;
    return in;
}

TEST(InputRouter, WhatReachesTheScene) {
    const struct Case {
        const char* name;
        AdCover ads;  // modal, tookPointer
        bool press, held, released, backKey, typing;
    } cases[] = {
        {"nothing up", {false, false}, true, true, true, true, true},
        {"an interstitial or a video on screen", {true, true}, false, false, true, false, false},
        {"a banner that took the pointer", {false, true}, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SceneInput out = RouteInput(Busy(), c.ads);
        EXPECT_EQ(out.state.pointer, glm::vec2(100.0f, 900.0f));
        EXPECT_EQ(out.state.pointerPressed, c.press);
        EXPECT_EQ(out.state.pointerHeld, c.held);
        EXPECT_EQ(out.pointerReleased, c.released);
        EXPECT_EQ(out.state.backKey, c.backKey);
        EXPECT_EQ(out.text, c.typing ? "ab" : "");
        EXPECT_EQ(out.backspaces, c.typing ? 2 : 0);
    }
}

}  // namespace
}  // namespace dl
