#pragma once
// WAV files of 16-bit PCM mono sound, the only kind the app ships. Decoding
// walks the RIFF chunks (skipping any it does not need) and refuses other
// sample formats, channel counts and truncated or corrupt data with an
// Error, never a crash. Any thread; no shared state.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Result.h"

namespace dl {

// A clip named `name` with the file's sample rate and samples.
Result<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name);
// A canonical 44-byte-header WAV file of the clip's samples and rate.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace dl
