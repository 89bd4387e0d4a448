#pragma once
// PNG decode and encode (libspng). Decoding accepts any PNG colour type and
// bit depth and yields 8-bit RGBA with row 0 at the bottom; corrupt,
// truncated or oversized data is an Error, never a crash. Encoding always
// writes 8-bit RGBA. Any thread; no shared state.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/Files.h"
#include "platform/PixelTexture.h"
#include "platform/Result.h"

namespace dl {

struct PngLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
};

Result<PixelTexture> DecodePng(std::span<const std::uint8_t> bytes, PngLimits limits = {});
Result<std::vector<std::uint8_t>> EncodePng(const PixelTexture& texture);

// Encodes `texture` and writes it whole or not at all (WriteFileAtomic);
// every error names the file.
Status WritePngFile(const std::filesystem::path& file, const PixelTexture& texture,
                    WriteSync sync = WriteSync::Durable);

}  // namespace dl
