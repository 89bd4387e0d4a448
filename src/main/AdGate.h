#pragma once
// AdGate: an ad in front of an action. Run() shows the gate's interstitial
// when it is loaded, else a video when the video SDK has one ready, and
// otherwise lets the user through at once (runs `pass`). After an ad the
// user goes through when it ends: InterstitialClosed() starts the
// interstitial's next load, then passes; VideoEnded() passes, whatever the
// video's result.
//
//   AdGate gate({*interstitial, videoAds, adCallbacks.Result(...), open});
//   gate.Run();                     // the button or key in front of `open`
//
// A paced gate shows an ad only when more than `interval` seconds of the
// clock passed since it last started one, both kinds counted together;
// within that window it passes at once. It writes the time it starts an ad
// (not the time the ad ends) into `lastAdTime`, which its owner holds and
// resets.
//
// Needs: the interstitial, created and subscribed by the owner (its closed
// event must reach InterstitialClosed()); the video SDK; the result
// callback its videos are shown with, which must hand the result to the
// main thread (AdCallbacks) and call VideoEnded() there; and `pass`. All of
// them, and a pacing's clock and lastAdTime, must outlive the gate. The gate
// neither logs nor observes a failed load or show. Main thread only.

#include <functional>
#include <optional>
#include <utility>

#include "platform/ads/VideoAds.h"

namespace dl {

class FrameClock;
class InterstitialAd;

struct AdPacing {
    const FrameClock& clock;
    float& lastAdTime;  // seconds on `clock`
    float interval;     // seconds
};

class AdGate {
public:
    struct Desc {
        InterstitialAd& interstitial;
        VideoAds& videoAds;
        std::function<void(ShowResult)> videoResult;
        std::function<void()> pass;
        std::optional<AdPacing> pacing;  // none: an ad whenever one is there
    };

    explicit AdGate(Desc desc) : desc_(std::move(desc)) {}

    void Run();
    void InterstitialClosed();
    void VideoEnded();

private:
    Desc desc_;
};

}  // namespace dl
