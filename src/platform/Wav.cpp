/*
 * Reads and writes 16-bit mono PCM WAV data held in memory. The decoder steps from chunk to chunk,
 * takes the sample rate from the format chunk and returns at the first data chunk, so the format
 * must come earlier. The encoder writes one format chunk and one data chunk in that order. Numbers
 * are assembled byte by byte, lowest first, whatever the host's byte order; the reading helpers
 * check no bounds, so DecodeWav must do so before it calls them.
 */
#include "platform/Wav.h"

#include <cstring>

namespace dl {

namespace {

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before the shift, because a promoted int could not hold a top byte of
    // 0x80 or more shifted by 24. Bytes 44 AC 00 00 (hex) give 44100.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint32_t kMaxRate = 384000;

}  // namespace

Result<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    // The length test comes first because the second tag ends at byte 12. The size stored between
    // the tags is not read.
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        return Error{"not a WAV file"};
    }
    bool haveFormat = false;
    AudioClip clip;
    clip.name = std::move(name);
    std::size_t at = 12;
    // Fewer than eight bytes left over cannot hold a chunk header and end the walk. The position
    // may also lie one past the end, when an odd last chunk has no padding byte.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the data, so the subtraction cannot wrap, whereas
        // adding body and size could overflow a 32-bit size_t.
        if (size > bytes.size() - body) return Error{"truncated WAV data"};
        if (Tag(bytes, at, "fmt ")) {
            // The fields read below end at byte 16 of the body. A longer format chunk is accepted
            // and its extra bytes are skipped.
            if (size < 16) return Error{"WAV format chunk is too short"};
            const std::uint16_t format = U16(bytes, body);
            const std::uint16_t channels = U16(bytes, body + 2);
            const std::uint32_t rate = U32(bytes, body + 4);
            const std::uint16_t bits = U16(bytes, body + 14);
            if (format != kPcm)
                return Error{"WAV format " + std::to_string(format) + " is not PCM"};
            if (channels != 1) {
                return Error{"WAV has " + std::to_string(channels) +
                             " channels; only mono is read"};
            }
            if (bits != 16) {
                return Error{"WAV has " + std::to_string(bits) +
                             "-bit samples; only 16-bit are read"};
            }
            if (rate == 0 || rate > kMaxRate) {
                return Error{"WAV sample rate " + std::to_string(rate) + " is out of range"};
            }
            clip.sampleRate = static_cast<int>(rate);
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) return Error{"WAV data comes before its format"};
            if (size % 2 != 0) return Error{"WAV data ends inside a sample"};
            // Six bytes make three samples. An empty data chunk gives a clip without samples, not
            // an error.
            clip.samples.resize(size / 2);
            for (std::size_t i = 0; i < clip.samples.size(); ++i) {
                clip.samples[i] = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
            }
            return clip;
        }
        // Chunks are padded to an even length.
        at = body + size + (size % 2);
    }
    return Error{haveFormat ? "WAV has no data" : "WAV has no format"};
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes of tag, 24 of format chunk, 8 of data header, then
    // the samples. Three samples give 42 here and a 50-byte file.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kPcm);
    Put16(out, 1);  // channels
    Put32(out, rate);
    Put32(out, rate * 2);  // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : clip.samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace dl
