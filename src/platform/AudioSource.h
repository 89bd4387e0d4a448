#pragma once
// AudioSource: a component that plays sound clips once through the scene's
// audio output (Services::audio), at its own volume. Clips come from
// ResourceStore::LoadSound. Main thread only.

#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;
struct AudioClip;

class AudioSource : public Component {
public:
    float volume = 1;  // 0..1, set in the scene

    static void Describe(ClassBuilder<AudioSource>& c);

    // Plays `clip` once, over whatever already plays, at volume *
    // volumeScale clamped to 0..1. The output copies what it needs, so the
    // clip may go away afterwards.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace dl
