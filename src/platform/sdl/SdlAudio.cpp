/*
 * Plays clips through SDL_mixer, converting each to the device's format once. Play asks ChunkFor
 * for the converted clip and FreeChannel for a channel, then sets the volume and starts it. The
 * constructor sets open_ last, and Play and the destructor do nothing without it.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"

namespace dl {

namespace {
constexpr int kFirstChannels = 16;
// Frames per mixing buffer: short enough that a click follows the tap at
// once, long enough not to starve on a busy frame.
constexpr int kBufferFrames = 1024;
}  // namespace

void SdlAudio::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlAudio::SdlAudio(Log& log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.Write(std::string("audio: no sound (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        log_.Write(std::string("audio: no sound (") + Mix_GetError() + ")");
        // The destructor returns early when nothing was opened, so the subsystem started above has
        // to be stopped here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // The device may have opened with another rate, format or channel count than was asked for;
    // ChunkFor converts to what is read here.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    format_ = format;
    allocated_ = Mix_AllocateChannels(kFirstChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Chunks have to be freed while the mixer is still open, and after the halt, so that no
    // channel is reading them.
    sounds_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The entry is made before the conversion, so a clip that fails keeps a null chunk: later plays
// find it and return at once, without trying or logging again.
Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
    if (auto it = sounds_.find(clip.name); it != sounds_.end()) return it->second.chunk.get();
    Sound& sound = sounds_[clip.name];

    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_,
                                        static_cast<Uint8>(channels_), frequency_);
    if (built < 0) {
        log_.Write("audio: " + clip.name + " cannot be played (" + SDL_GetError() + ")");
        return nullptr;
    }
    const auto bytes = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer must hold the largest stage. 1000 mono samples are 2000
    // bytes, but 4000 as 16-bit stereo at the same rate.
    sound.pcm.resize(static_cast<std::size_t>(bytes) *
                     static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(sound.pcm.data(), clip.samples.data(), static_cast<std::size_t>(bytes));
    int converted = bytes;
    // 1 means a conversion is needed, 0 that the samples already fit the device.
    if (built == 1) {
        cvt.buf = sound.pcm.data();
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) != 0) {
            log_.Write("audio: " + clip.name + " cannot be played (" + SDL_GetError() + ")");
            return nullptr;
        }
        converted = cvt.len_cvt;
    }
    sound.pcm.resize(static_cast<std::size_t>(converted));
    // The chunk points into pcm without copying it, so pcm must not be resized from here on.
    sound.chunk.reset(Mix_QuickLoad_RAW(sound.pcm.data(), static_cast<Uint32>(sound.pcm.size())));
    if (!sound.chunk)
        log_.Write("audio: " + clip.name + " cannot be played (" + Mix_GetError() + ")");
    return sound.chunk.get();
}

int SdlAudio::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    if (allocated_ < MAX_CHANNELS) {
        const int before = allocated_;
        allocated_ = Mix_AllocateChannels(std::min(MAX_CHANNELS, allocated_ * 2));
        // Channels are numbered from 0, so the old count is the first new channel: growing from 16
        // to 32 gives 16.
        return before < allocated_ ? before : -1;
    }
    channel = Mix_GroupOldest(-1);
    // Halting first leaves the channel idle for Play to set its volume.
    if (channel >= 0) Mix_HaltChannel(channel);
    return channel;
}

void SdlAudio::Play(const AudioClip& clip, float volume) {
    if (!open_ || clip.samples.empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int channel = FreeChannel();
    if (channel < 0) return;
    // The volume is set while the channel is idle, so no part of the clip
    // plays at the previous one.
    const float v = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace dl
