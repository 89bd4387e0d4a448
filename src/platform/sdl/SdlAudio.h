#pragma once
// SdlAudio: the AudioOut on SDL_mixer.
//
// The constructor starts SDL's audio subsystem and opens the default
// device; when there is none (or it will not open) that is one log line and
// the object stays silent: Play() does nothing and the program goes on.
//
// Each Play() starts the clip on a free mixer channel at its own volume, so
// plays overlap freely; channels are added as needed up to MAX_CHANNELS,
// beyond which the oldest play gives way. A clip's samples are converted to
// the device's format the first time its name is played and kept under that
// name, so a name stands for one sound for the object's whole life.
//
// Main thread only. SDL's mixer thread reads only the converted copies,
// which live as long as this object.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace dl {

class Log;

class SdlAudio : public AudioOut {
public:
    static constexpr int MAX_CHANNELS = 64;

    explicit SdlAudio(Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether a device is open.
    bool open() const { return open_; }
    void Play(const AudioClip& clip, float volume) override;
    // Clips converted and kept.
    std::size_t cachedCount() const { return sounds_.size(); }

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Sound {
        std::vector<unsigned char> pcm;               // device format
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // null: the clip could not be converted
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();

    Log& log_;
    bool open_ = false;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    int allocated_ = 0;
    std::map<std::string, Sound> sounds_;
};

}  // namespace dl
