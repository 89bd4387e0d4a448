/*
 * Run() has three exits: the two that start an ad leave `pass` to a later InterstitialClosed() or
 * VideoEnded(), and the last runs it directly.
 */
#include "main/AdGate.h"

#include "platform/FrameClock.h"
#include "platform/ads/MobileAds.h"

namespace dl {

void AdGate::Run() {
    const float now = desc_.pacing ? static_cast<float>(desc_.pacing->clock.time()) : 0.0f;
    // On 32-bit floats, as the pacing is kept.
    const bool due = !desc_.pacing || now - desc_.pacing->lastAdTime > desc_.pacing->interval;
    // The test for due is strict: with lastAdTime 100 and interval 30, time 130 still passes
    // without an ad.
    if (desc_.interstitial.IsLoaded() && due) {
        if (desc_.pacing) desc_.pacing->lastAdTime = now;
        desc_.interstitial.Show();
        return;
    }
    if (desc_.videoAds.IsReady() && due) {
        if (desc_.pacing) desc_.pacing->lastAdTime = now;
        desc_.videoAds.Show({desc_.videoResult});
        return;
    }
    desc_.pass();
}

void AdGate::InterstitialClosed() {
    desc_.interstitial.LoadAd(AdRequest::Builder().Build());
    desc_.pass();
}

void AdGate::VideoEnded() { desc_.pass(); }

}  // namespace dl
