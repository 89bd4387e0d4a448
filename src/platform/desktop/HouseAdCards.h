#pragma once
// The house ads' promo cards, drawn in code with the UI toolkit's blocks
// and pixel font: a banner strip along the bottom edge; a full-screen
// interstitial with an "Ad" tag and a close box; a full-screen video card
// with a countdown, a Skip box and a progress bar. Every size follows from
// the window's, so the cards fit any window. Each card is drawn in one of
// THEME_COUNT colour themes (taken modulo).
//
// Drawing runs between ImGui::NewFrame() and ImGui::Render(), on a draw
// list whose current texture is the font atlas (PixelFont.h). Main thread
// only; the geometry functions may run on any thread.

#include <glm/glm.hpp>

#include "platform/ui/UiRect.h"

struct ImDrawList;

namespace dl::house_ad_cards {

inline constexpr int THEME_COUNT = 3;

// Where the parts that take the pointer sit, in window pixels.
float BannerHeight(glm::vec2 window);
ScreenRect CloseBox(glm::vec2 window);  // the interstitial's
ScreenRect SkipBox(glm::vec2 window);   // the video card's

// How far a video has played, in seconds.
struct VideoTime {
    float remaining = 0;
    float elapsed = 0;
    float length = 0;
};

void DrawBanner(ImDrawList& list, glm::vec2 window, int theme);
void DrawInterstitial(ImDrawList& list, glm::vec2 window, int theme);
void DrawVideo(ImDrawList& list, glm::vec2 window, int theme, const VideoTime& time);

}  // namespace dl::house_ad_cards
