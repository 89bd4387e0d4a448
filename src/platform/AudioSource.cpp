/*
 * Plays clips through the scene's audio output, scaled by the component's own volume.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Audio.h"
#include "platform/ComponentClass.h"
#include "platform/Services.h"

namespace dl {

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.Field("volume", &AudioSource::volume);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // The product is clamped, not each factor: volume 0.5 with a scale of 3 plays at 1.
    services().audio.Play(clip, std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

}  // namespace dl
