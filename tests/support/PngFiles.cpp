/*
 * Turns PixelTextures into PNG bytes and back through libspng, and moves such bytes to and from
 * files. Both directions flip the rows, since a texture counts them from the bottom and a PNG from
 * the top. Failing to encode, to write a PNG file or to load a shipped image also fails the
 * running test, whereas ReadPngHeader and DecodePngFile only return nullopt, so a test can expect
 * that outcome.
 */
#include "PngFiles.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace dl::testkit {
namespace {

// Lets every early return below free its context.
struct CtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

// Packs 3 or 4 bytes per pixel without row padding, highest texture row first. A 2x2 texture
// without alpha gives 12 bytes, starting with pixel (0, 1).
Bytes Encode(const PixelTexture& texture, bool alpha) {
    const int channels = alpha ? 4 : 3;
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(texture.width()) * texture.height() * channels);
    for (int row = texture.height() - 1; row >= 0; --row) {
        for (int x = 0; x < texture.width(); ++x) {
            const Color32 c = texture.GetPixel(x, row);
            raw.insert(raw.end(), {c.r, c.g, c.b});
            if (alpha) raw.push_back(c.a);
        }
    }
    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    // Has to be set before encoding starts; FinishEncode fetches its result from the internal
    // buffer this asks for.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(texture.width());
    ihdr.height = static_cast<std::uint32_t>(texture.height());
    ihdr.bit_depth = 8;
    ihdr.color_type = alpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) {
        ADD_FAILURE() << "spng_set_ihdr: " << spng_strerror(rc);
        return {};
    }
    // SPNG_FMT_PNG says that raw already has the layout the header describes, so libspng converts
    // nothing.
    return FinishEncode(ctx.get(), raw, SPNG_FMT_PNG);
}

}  // namespace

// The caller keeps ownership of ctx and must have directed its output to a buffer, as Encode does.
Bytes FinishEncode(spng_ctx* ctx, const Bytes& raw, int format) {
    if (int rc = spng_encode_image(ctx, raw.data(), raw.size(), format, SPNG_ENCODE_FINALIZE)) {
        ADD_FAILURE() << "spng_encode_image: " << spng_strerror(rc);
        return {};
    }
    std::size_t len = 0;
    int err = 0;
    // libspng hands this malloc'd buffer over to the caller, so it is released with free once its
    // bytes are copied.
    std::unique_ptr<void, decltype(&std::free)> buf(spng_get_png_buffer(ctx, &len, &err), &std::free);
    if (!buf) {
        ADD_FAILURE() << "spng_get_png_buffer: " << spng_strerror(err);
        return {};
    }
    const auto* p = static_cast<const std::uint8_t*>(buf.get());
    return Bytes(p, p + len);
}

Bytes EncodeRgbaPng(const PixelTexture& texture) { return Encode(texture, true); }
Bytes EncodeRgbPng(const PixelTexture& texture) { return Encode(texture, false); }

bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A file that cannot be opened gives the same empty result as an empty one.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WritePngFile(const std::filesystem::path& path, const PixelTexture& texture) {
    const Bytes png = EncodeRgbaPng(texture);
    // FinishEncode or Encode has already reported this failure.
    if (png.empty()) return false;
    if (!WriteBytes(path, png)) {
        ADD_FAILURE() << "cannot write " << path;
        return false;
    }
    return true;
}

std::optional<PngHeader> ReadPngHeader(const Bytes& png) {
    Ctx ctx(spng_ctx_new(0));
    spng_set_png_buffer(ctx.get(), png.data(), png.size());
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr)) return std::nullopt;
    return PngHeader{ihdr.width, ihdr.height, ihdr.bit_depth, ihdr.color_type};
}

std::optional<PixelTexture> DecodePngFile(const std::filesystem::path& path) {
    const Bytes png = ReadBytes(path);
    if (png.empty()) return std::nullopt;
    // libspng reads from png without copying it, so png must outlive the context. Being declared
    // first, it is destroyed last.
    Ctx ctx(spng_ctx_new(0));
    spng_set_png_buffer(ctx.get(), png.data(), png.size());
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr)) return std::nullopt;
    std::size_t size = 0;
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return std::nullopt;
    Bytes raw(size);
    // SPNG_DECODE_TRNS applies a tRNS chunk to the alpha channel; without it, such a file would
    // decode as opaque.
    if (spng_decode_image(ctx.get(), raw.data(), raw.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        return std::nullopt;
    const int w = static_cast<int>(ihdr.width);
    const int h = static_cast<int>(ihdr.height);
    PixelTexture t(w, h);
    for (int fileRow = 0; fileRow < h; ++fileRow) {
        for (int x = 0; x < w; ++x) {
            // With a width of 10, pixel 3 of file row 2 starts at byte (2 * 10 + 3) * 4 = 92. With
            // a height of 4, file row 0 lands in texture row 3.
            const std::uint8_t* p = raw.data() + (static_cast<std::size_t>(fileRow) * w + x) * 4;
            t.SetPixel(x, h - 1 - fileRow, Color32{p[0], p[1], p[2], p[3]});
        }
    }
    return t;
}

PixelTexture ShippedImage(const std::string& file) {
    auto t = DecodePngFile(std::filesystem::path(DL_TEST_ASSETS) / file);
    if (!t) {
        ADD_FAILURE() << "cannot read the built " << file;
        return {};
    }
    return *t;
}

PixelTexture CatalogueSkin(int id) { return ShippedImage("Skins/" + std::to_string(id) + ".png"); }

}  // namespace dl::testkit
