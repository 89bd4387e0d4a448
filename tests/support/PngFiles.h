#pragma once
// PNG files for tests, written and read with libspng directly so that a test
// does not check our codec with itself. Textures are PixelTextures (row 0 at
// the bottom); files hold their top row first, as PNG does.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/PixelTexture.h"

struct spng_ctx;

namespace dl::testkit {

using Bytes = std::vector<std::uint8_t>;

// Encodes `raw` (`format`, an spng_format) with an encoder context whose
// header (and palette, transparency) is set, into PNG bytes; empty (and a
// test failure) if libspng refuses.
Bytes FinishEncode(spng_ctx* ctx, const Bytes& raw, int format);

// 8-bit RGBA PNG of `texture`; empty (and a test failure) if libspng refuses.
Bytes EncodeRgbaPng(const PixelTexture& texture);
// An 8-bit RGB PNG (no alpha channel) of the colours of `texture`.
Bytes EncodeRgbPng(const PixelTexture& texture);
bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadBytes(const std::filesystem::path& path);
// Writes `texture` as 8-bit RGBA; false (and a test failure) on error.
bool WritePngFile(const std::filesystem::path& path, const PixelTexture& texture);

struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0;
    int colorType = 0;  // 6: RGBA
};
std::optional<PngHeader> ReadPngHeader(const Bytes& png);

// Decodes to 8-bit RGBA; nullopt when libspng cannot read it.
std::optional<PixelTexture> DecodePngFile(const std::filesystem::path& path);
// A built image of the assets folder (`file` relative to it, e.g.
// "Swords/Sword0.png") as its file holds it, decoded without the resource
// store; empty (and a test failure) when it cannot be read.
PixelTexture ShippedImage(const std::string& file);
// The built catalogue skin `id`, as ShippedImage reads it.
PixelTexture CatalogueSkin(int id);

}  // namespace dl::testkit
