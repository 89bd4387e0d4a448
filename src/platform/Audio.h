#pragma once
// Sound: clips of 16-bit mono PCM, played once at a volume through an
// AudioOut. Plays overlap freely. The SDL_mixer backend lives in
// platform/sdl; NullAudio is silence; RecordingAudio remembers the latest
// plays (tests, automation dumps). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordRing.h"

namespace dl {

struct AudioClip {
    std::string name;  // resource path, e.g. "Sounds/Click"
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

class AudioOut {
public:
    virtual ~AudioOut() = default;
    // `volume` 0..1 (clamped).
    virtual void Play(const AudioClip& clip, float volume) = 0;
};

class NullAudio : public AudioOut {
public:
    void Play(const AudioClip&, float) override {}
};

// Plays nothing; keeps the latest plays until taken (RecordRing.h).
class RecordingAudio : public AudioOut {
public:
    struct Played {
        std::string clip;
        float volume;
    };
    void Play(const AudioClip& clip, float volume) override { played_.Add({clip.name, volume}); }
    Recorded<Played> Take() { return played_.Take(); }

private:
    RecordRing<Played> played_;
};

// Forwards plays to another output and records them too.
class TeeAudio : public AudioOut {
public:
    TeeAudio(AudioOut& out, RecordingAudio& record) : out_(out), record_(record) {}
    void Play(const AudioClip& clip, float volume) override {
        out_.Play(clip, volume);
        record_.Play(clip, volume);
    }

private:
    AudioOut& out_;
    RecordingAudio& record_;
};

}  // namespace dl
