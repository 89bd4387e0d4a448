#include "platform/Png.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace dl {
namespace {

struct CtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

Error SpngError(const char* what, int code) {
    return Error{std::string(what) + ": " + spng_strerror(code)};
}

// Whether the chunk list from the signature on reaches a complete IEND chunk.
// libspng stops reading at IEND's type and never looks at its CRC, so a file
// cut off in its last four bytes would otherwise pass.
bool HasCompleteIend(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kIend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D',
                                               0xAE, 0x42, 0x60, 0x82};
    std::size_t off = 8;
    while (bytes.size() >= 12 && off <= bytes.size() - 12) {
        const std::uint8_t* c = bytes.data() + off;
        const std::size_t len = (std::size_t{c[0]} << 24) | (std::size_t{c[1]} << 16) |
                                (std::size_t{c[2]} << 8) | std::size_t{c[3]};
        if (std::memcmp(c + 4, "IEND", 4) == 0) return std::memcmp(c, kIend, sizeof kIend) == 0;
        if (len > bytes.size() - 12 - off) return false;
        off += 12 + len;
    }
    return false;
}

}  // namespace

Result<PixelTexture> DecodePng(std::span<const std::uint8_t> bytes, PngLimits limits) {
    if (bytes.empty()) return Error{"not a PNG file: it is empty"};
    Ctx ctx(spng_ctx_new(0));
    if (!ctx) return Error{"out of memory"};
    // Bounds what a hostile file can make us allocate. A texture cannot be
    // larger than PixelTexture::MAX_SIZE, so neither can a decoded image.
    limits.maxWidth = std::clamp(limits.maxWidth, 1, PixelTexture::MAX_SIZE);
    limits.maxHeight = std::clamp(limits.maxHeight, 1, PixelTexture::MAX_SIZE);
    spng_set_image_limits(ctx.get(), static_cast<std::uint32_t>(limits.maxWidth),
                          static_cast<std::uint32_t>(limits.maxHeight));
    spng_set_chunk_limits(ctx.get(), 1u << 24, 1u << 26);
    spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()))
        return SpngError("not a PNG file", rc);

    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) {
        // libspng reports a zero side as SPNG_EWIDTH / SPNG_EHEIGHT too.
        if (rc == SPNG_EWIDTH || rc == SPNG_EHEIGHT) return SpngError("bad PNG image size", rc);
        if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
            return Error{"image too large (at most " + std::to_string(limits.maxWidth) + "x" +
                         std::to_string(limits.maxHeight) + ")"};
        }
        return SpngError("not a PNG file", rc);
    }
    std::size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size))
        return SpngError("unreadable PNG", rc);

    std::vector<std::uint8_t> raw(size);
    if (int rc = spng_decode_image(ctx.get(), raw.data(), raw.size(), SPNG_FMT_RGBA8,
                                   SPNG_DECODE_TRNS)) {
        return SpngError("corrupt or truncated PNG", rc);
    }
    // The image decoder stops at the end of the pixel data, before checking
    // the last IDAT's CRC; read on to IEND so a cut-off file is an error.
    if (int rc = spng_decode_chunks(ctx.get())) return SpngError("corrupt or truncated PNG", rc);
    if (!HasCompleteIend(bytes)) return Error{"corrupt or truncated PNG: bad or missing IEND"};

    // The image limits keep both sides within an int.
    PixelTexture tex(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
    const std::size_t w = ihdr.width, h = ihdr.height;
    std::vector<Color32> pixels(w * h);
    for (std::size_t row = 0; row < h; ++row) {
        // PNG rows run top to bottom; ours bottom to top.
        const std::uint8_t* src = raw.data() + (h - 1 - row) * w * 4;
        for (std::size_t x = 0; x < w; ++x, src += 4) {
            pixels[row * w + x] = {src[0], src[1], src[2], src[3]};
        }
    }
    (void)tex.SetPixels(pixels);
    return tex;
}

Result<std::vector<std::uint8_t>> EncodePng(const PixelTexture& texture) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        return Error{"cannot encode an empty texture"};
    }
    const auto w = static_cast<std::size_t>(texture.width());
    const auto h = static_cast<std::size_t>(texture.height());

    std::vector<std::uint8_t> raw(w * h * 4);
    const auto& pixels = texture.pixels();
    for (std::size_t row = 0; row < h; ++row) {
        std::uint8_t* dst = raw.data() + (h - 1 - row) * w * 4;
        for (std::size_t x = 0; x < w; ++x, dst += 4) {
            const Color32 c = pixels[row * w + x];
            dst[0] = c.r; dst[1] = c.g; dst[2] = c.b; dst[3] = c.a;
        }
    }

    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return Error{"out of memory"};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(w);
    ihdr.height = static_cast<std::uint32_t>(h);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) return SpngError("PNG encode failed", rc);
    if (int rc = spng_encode_image(ctx.get(), raw.data(), raw.size(), SPNG_FMT_PNG,
                                   SPNG_ENCODE_FINALIZE)) {
        return SpngError("PNG encode failed", rc);
    }
    std::size_t len = 0;
    int err = 0;
    std::unique_ptr<void, decltype(&std::free)> buf(spng_get_png_buffer(ctx.get(), &len, &err),
                                                    &std::free);
    if (!buf) return SpngError("PNG encode failed", err);
    const auto* p = static_cast<const std::uint8_t*>(buf.get());
    return std::vector<std::uint8_t>(p, p + len);
}

Status WritePngFile(const std::filesystem::path& file, const PixelTexture& texture, WriteSync sync) {
    auto png = EncodePng(texture);
    if (!png) return Error{file.string() + ": " + png.error().message};
    // WriteFileAtomic's errors already name the file.
    return WriteFileAtomic(file, png.value(), sync);
}

}  // namespace dl
