/*
 * Checks EncodePng and DecodePng against files that libspng writes and reads directly. EncodeRaw
 * turns a RawImage into a file and DecodeRaw reads one back, while Chunks, Find and the CRC
 * helpers take a finished file apart so that a test can damage one chosen place. The two sides
 * count rows differently: PixelTexture has y = 0 at the bottom and a PNG starts with the top row,
 * and TopRowFirst converts between them. An edit inside a chunk has to be followed by a CRC fix,
 * or the checksum error hides the fault that the test is about.
 */
#include "platform/Png.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/PngFiles.h"

namespace dl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Building and taking apart PNG files without our own code ----

// An image in the PNG's own layout: rows top first, samples packed and
// big-endian as the file stores them.
struct RawImage {
    std::uint32_t width = 0, height = 0;
    // The defaults describe 8-bit RGBA, so a test that sets only the size and data gets that
    // format.
    std::uint8_t colorType = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    std::uint8_t bitDepth = 8;
    // Each row starts on a whole byte: at 1 bit per pixel, a row of 9 pixels takes 2 bytes. An
    // interlaced image is given as plain rows too, not split into passes.
    Bytes data;
    // Left empty, no PLTE chunk is written.
    std::vector<spng_plte_entry> palette;
    // Which members count depends on colorType: one gray, one RGB colour, or a list of alphas for
    // the palette.
    std::optional<spng_trns> trns;
    bool interlaced = false;
};

// Leaves interlaced at false; a test that wants interlacing fills in a RawImage itself.
RawImage Img(std::uint32_t width, std::uint32_t height, std::uint8_t colorType,
             std::uint8_t bitDepth, Bytes data, std::vector<spng_plte_entry> palette = {},
             std::optional<spng_trns> trns = std::nullopt) {
    RawImage image;
    image.width = width;
    image.height = height;
    image.colorType = colorType;
    image.bitDepth = bitDepth;
    image.data = std::move(data);
    image.palette = std::move(palette);
    image.trns = trns;
    return image;
}

// Lets a unique_ptr own the context, so the early returns in EncodeRaw and DecodeRaw free it as
// well.
struct SpngCtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngCtx = std::unique_ptr<spng_ctx, SpngCtxDeleter>;

// Encodes with libspng directly; a failure is a test failure and yields {}.
Bytes EncodeRaw(const RawImage& image) {
    SpngCtx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    // Without this option libspng expects a file or stream to write to; it has to be set before
    // encoding starts.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Zeroing leaves the compression and filter methods at 0, the only values that PNG defines.
    spng_ihdr ihdr{};
    ihdr.width = image.width;
    ihdr.height = image.height;
    ihdr.bit_depth = image.bitDepth;
    ihdr.color_type = image.colorType;
    ihdr.interlace_method = image.interlaced ? 1 : 0;
    // The header goes first because libspng checks the palette and the transparency against it.
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) {
        ADD_FAILURE() << "spng_set_ihdr: " << spng_strerror(rc);
        return {};
    }
    if (!image.palette.empty()) {
        // plte.entries has room for 256 entries, so the palette must not be longer.
        spng_plte plte{};
        plte.n_entries = static_cast<std::uint32_t>(image.palette.size());
        std::copy(image.palette.begin(), image.palette.end(), plte.entries);
        if (int rc = spng_set_plte(ctx.get(), &plte)) {
            ADD_FAILURE() << "spng_set_plte: " << spng_strerror(rc);
            return {};
        }
    }
    // Comes after the palette: for an indexed image libspng accepts alphas only once the palette
    // they belong to is set.
    if (image.trns) {
        // Copied because libspng takes a non-const pointer and the image is const.
        spng_trns trns = *image.trns;
        if (int rc = spng_set_trns(ctx.get(), &trns)) {
            ADD_FAILURE() << "spng_set_trns: " << spng_strerror(rc);
            return {};
        }
    }
    // The RAW format takes 16-bit samples big-endian as they stand, so the bytes in a test are the
    // bytes in the file on every machine.
    return testkit::FinishEncode(ctx.get(), image.data, SPNG_FMT_RAW);
}

// Decodes with libspng directly to RGBA8 in file order (top row first).
Bytes DecodeRaw(const Bytes& png, std::uint32_t& width, std::uint32_t& height) {
    SpngCtx ctx(spng_ctx_new(0));
    spng_set_png_buffer(ctx.get(), png.data(), png.size());
    spng_ihdr ihdr{};
    // A failure here leaves width and height as the caller set them, so a caller that starts them
    // at 0 sees its size checks fail.
    if (spng_get_ihdr(ctx.get(), &ihdr)) return {};
    width = ihdr.width;
    height = ihdr.height;
    std::size_t size = 0;
    if (spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return {};
    Bytes out(size);
    // With no flags a tRNS chunk is not applied; the alpha returned is the one stored in the
    // pixels.
    if (spng_decode_image(ctx.get(), out.data(), out.size(), SPNG_FMT_RGBA8, 0)) return {};
    return out;
}

// The CRC-32 that PNG uses, one bit at a time from the low end. The four bytes "IEND" give
// 0xAE426082, the last four bytes of an ordinary PNG.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is mixed in only for a 1 bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The caller makes sure that four bytes exist at off. Each byte is widened before the shift, as a
// byte promoted to int could overflow when moved up by 24.
std::uint32_t ReadBe32(const Bytes& b, std::size_t off) {
    return (std::uint32_t{b[off]} << 24) | (std::uint32_t{b[off + 1]} << 16) |
           (std::uint32_t{b[off + 2]} << 8) | std::uint32_t{b[off + 3]};
}

// Overwrites four bytes that must already exist, the highest first: 13 becomes 0, 0, 0, 13.
void WriteBe32(Bytes& b, std::size_t off, std::uint32_t v) {
    b[off] = static_cast<std::uint8_t>(v >> 24);
    b[off + 1] = static_cast<std::uint8_t>(v >> 16);
    b[off + 2] = static_cast<std::uint8_t>(v >> 8);
    b[off + 3] = static_cast<std::uint8_t>(v);
}

// Holds offsets rather than pointers, so a Chunk found in one file also fits a copy of it, as long
// as no bytes before it were added or removed.
struct Chunk {
    std::size_t offset;  // of the length field
    std::uint32_t length;
    std::string type;
    std::size_t data() const { return offset + 8; }
    // The data is followed by the CRC: an IHDR at offset 8 with 13 data bytes has its data at 16
    // and its CRC at 29.
    std::size_t crc() const { return offset + 8 + length; }
};

// The chunks of a well-formed file, in order; stops at anything malformed.
std::vector<Chunk> Chunks(const Bytes& png) {
    std::vector<Chunk> chunks;
    // Skips the 8-byte signature, which is not checked here.
    std::size_t off = 8;
    // 12 bytes is the smallest chunk: length, type and CRC around no data.
    while (off + 12 <= png.size()) {
        const std::uint32_t len = ReadBe32(png, off);
        // Compared by subtraction, which the loop condition keeps from going below zero; off + 12
        // + len could wrap for a huge len where size_t has 32 bits.
        if (len > png.size() - off - 12) break;
        chunks.push_back({off, len, std::string(png.begin() + off + 4, png.begin() + off + 8)});
        off += 12 + std::size_t{len};
    }
    return chunks;
}

// Returns the first chunk of the type. If there is none, the test is marked as failed but goes on
// with an empty chunk, because a fatal assertion needs a function that returns void.
Chunk Find(const Bytes& png, const std::string& type) {
    for (const Chunk& c : Chunks(png))
        if (c.type == type) return c;
    ADD_FAILURE() << "no " << type << " chunk";
    return {8, 0, ""};
}

// The CRC covers the type and the data but not the length field, so it starts 4 bytes into the
// chunk and runs over length + 4 bytes, 17 for an IHDR.
void FixCrc(Bytes& png, const Chunk& c) {
    WriteBe32(png, c.crc(), Crc32(png.data() + c.offset + 4, std::size_t{c.length} + 4));
}

// The walk follows the lengths found in the file, so a damaged length can end it early or shift
// it, and chunks it misses keep their old CRC.
void FixAllCrcs(Bytes& png) {
    for (const Chunk& c : Chunks(png)) FixCrc(png, c);
}

// Cuts the whole chunk from its length through its 4 CRC bytes. The other chunks need no fix,
// since each CRC covers its own chunk alone.
Bytes Without(const Bytes& png, const std::string& type) {
    Bytes out = png;
    const Chunk c = Find(png, type);
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(c.offset),
              out.begin() + static_cast<std::ptrdiff_t>(c.crc() + 4));
    return out;
}

// Patches IHDR field bytes (offset within the chunk's data) and fixes its CRC.
Bytes WithIhdr(Bytes png, std::size_t field, std::initializer_list<std::uint8_t> value) {
    // Offsets within the data: width 0, height 4, bit depth 8, colour type 9, compression 10,
    // filter 11, interlace 12. The bytes are overwritten, not inserted, so the chunk keeps its
    // length.
    const Chunk ihdr = Find(png, "IHDR");
    std::copy(value.begin(), value.end(),
              png.begin() + static_cast<std::ptrdiff_t>(ihdr.data() + field));
    FixCrc(png, ihdr);
    return png;
}

// ---- Textures ----

// Every pixel different, every alpha from 0 to 255 used (for 256+ pixels),
// colour kept even where alpha is 0.
PixelTexture Pattern(int w, int h) {
    PixelTexture tex(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Alpha is this index modulo 256, and blue steps by 31 for each further 256 pixels. In
            // a 300x1 texture, pixels 0 and 256 are equal in red, green and alpha, but blue is 3
            // in one and 34 in the other.
            const int i = y * w + x;
            tex.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(x * 5 + 1), static_cast<std::uint8_t>(y * 7 + 2),
                 static_cast<std::uint8_t>(i / 256 * 31 + 3), static_cast<std::uint8_t>(i % 256)});
        }
    }
    return tex;
}

// Pixels in file order: top row first, each row left to right.
std::vector<Color32> TopRowFirst(const PixelTexture& tex) {
    std::vector<Color32> out;
    // For a 2x2 texture the order is (0,1), (1,1), (0,0), (1,0).
    for (int y = tex.height() - 1; y >= 0; --y)
        for (int x = 0; x < tex.width(); ++x) out.push_back(tex.GetPixel(x, y));
    return out;
}

// On failure the empty result goes on to the caller, where decoding it fails as well.
Bytes Encode(const PixelTexture& tex) {
    auto png = EncodePng(tex);
    if (!png.ok()) {
        ADD_FAILURE() << png.error().message;
        return {};
    }
    return std::move(png).value();
}

// ---- Tests ----

TEST(PngTest, RoundTripKeepsEveryPixel) {
    // Unequal sides such as 3x5 and 5x3 show a swapped width and height, and the sizes of 300 need
    // more than one byte in the header.
    const std::pair<int, int> sizes[] = {{1, 1},   {3, 5},   {5, 3},  {64, 32},
                                         {64, 64}, {300, 1}, {1, 300}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const PixelTexture original = Pattern(w, h);
        auto decoded = DecodePng(Encode(original));
        ASSERT_TRUE(decoded.ok()) << decoded.error().message;
        EXPECT_EQ(decoded->width(), w);
        EXPECT_EQ(decoded->height(), h);
        EXPECT_EQ(decoded->pixels(), original.pixels());
    }
    // Checks the test data itself: 64x64 is 4096 pixels, so each alpha should come up 16 times.
    std::set<int> alphas;
    const PixelTexture full = Pattern(64, 64);
    for (const Color32& c : full.pixels()) alphas.insert(c.a);
    EXPECT_EQ(alphas.size(), 256u) << "the pattern should cover every alpha";
}

// Read back with libspng, because a round trip through our own two functions would hide a flip
// that both of them make.
TEST(PngTest, EncodedFileStoresTheTopRowFirst) {
    PixelTexture tex(2, 2);
    tex.SetPixel(0, 0, {255, 0, 0, 255});  // bottom left
    tex.SetPixel(1, 0, {0, 255, 0, 255});  // bottom right
    tex.SetPixel(0, 1, {0, 0, 255, 255});  // top left
    tex.SetPixel(1, 1, {9, 9, 9, 128});    // top right
    std::uint32_t w = 0, h = 0;
    const Bytes rgba = DecodeRaw(Encode(tex), w, h);
    ASSERT_EQ(w, 2u);
    ASSERT_EQ(h, 2u);
    EXPECT_EQ(rgba, (Bytes{0, 0, 255, 255, 9, 9, 9, 128,  //
                           255, 0, 0, 255, 0, 255, 0, 255}));
}

// The same check for the decoder, with a file that libspng wrote. The image has no alpha, so each
// pixel must also come out opaque.
TEST(PngTest, DecodedFirstFileRowIsTheTopRow) {
    RawImage image;
    image.width = 2;
    image.height = 2;
    image.colorType = SPNG_COLOR_TYPE_TRUECOLOR;
    image.data = {10, 20, 30, 40,  50,  60,  //
                  70, 80, 90, 100, 110, 120};
    auto tex = DecodePng(EncodeRaw(image));
    ASSERT_TRUE(tex.ok()) << tex.error().message;
    EXPECT_EQ(tex->GetPixel(0, 1), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(tex->GetPixel(1, 1), (Color32{40, 50, 60, 255}));
    EXPECT_EQ(tex->GetPixel(0, 0), (Color32{70, 80, 90, 255}));
    EXPECT_EQ(tex->GetPixel(1, 0), (Color32{100, 110, 120, 255}));
}

// The value is given in the image's own bit depth: 128 in an 8-bit image matches the sample 128.
spng_trns TrnsGray(std::uint16_t gray) {
    spng_trns t{};
    t.gray = gray;
    return t;
}

// A pixel is transparent only if all three samples match: with (40, 50, 60) set, the pixel (40,
// 50, 61) stays opaque.
spng_trns TrnsRgb(std::uint16_t r, std::uint16_t g, std::uint16_t b) {
    spng_trns t{};
    t.red = r;
    t.green = g;
    t.blue = b;
    return t;
}

// The alphas belong to the first palette entries, and entries past the list are opaque: {0, 128}
// on four colours leaves entries 2 and 3 at 255.
spng_trns TrnsPalette(std::initializer_list<std::uint8_t> alphas) {
    spng_trns t{};
    t.n_type3_entries = static_cast<std::uint32_t>(alphas.size());
    std::copy(alphas.begin(), alphas.end(), t.type3_alpha);
    return t;
}

TEST(PngTest, OtherColourTypesAndDepthsBecomeRgba8) {
    constexpr auto kGray = SPNG_COLOR_TYPE_GRAYSCALE;
    constexpr auto kGrayAlpha = SPNG_COLOR_TYPE_GRAYSCALE_ALPHA;
    constexpr auto kRgb = SPNG_COLOR_TYPE_TRUECOLOR;
    constexpr auto kRgba = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    constexpr auto kIndexed = SPNG_COLOR_TYPE_INDEXED;
    // The fourth member of an entry is not an alpha that the file stores, so these colours decode
    // as opaque despite the 0 unless a tRNS chunk says otherwise.
    const std::vector<spng_plte_entry> palette = {
        {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {12, 34, 56, 0}};

    // Small samples are packed from the high bit down and stretched to the full range. The 1-bit
    // byte 0b10110001 starts white, black, white; the 4-bit byte 0x3C holds 3 and 12, which times
    // 17 give 0x33 and 0xCC. Palette indices are not stretched: 0b00011011 is entries 0, 1, 2 and
    // 3.
    struct Case {
        const char* name;
        RawImage image;
        std::vector<Color32> expected;  // top row first
    };
    // 16-bit samples are v * 257 (0xvvvv) so they map to v however the
    // decoder rounds.
    const Case cases[] = {
        {"RGB 8-bit",
         Img(3, 1, kRgb, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
         {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}}},
        {"RGB 8-bit with a transparent colour",
         Img(2, 1, kRgb, 8, {40, 50, 60, 40, 50, 61}, {}, TrnsRgb(40, 50, 60)),
         {{40, 50, 60, 0}, {40, 50, 61, 255}}},
        {"gray 8-bit",
         Img(3, 1, kGray, 8, {0, 128, 255}),
         {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}},
        {"gray 8-bit with a transparent gray",
         Img(3, 1, kGray, 8, {0, 128, 255}, {}, TrnsGray(128)),
         {{0, 0, 0, 255}, {128, 128, 128, 0}, {255, 255, 255, 255}}},
        {"gray 1-bit",
         Img(8, 1, kGray, 1, {0b10110001}),
         {{255, 255, 255, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255},
          {255, 255, 255, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255}}},
        {"gray 4-bit",
         Img(2, 1, kGray, 4, {0x3C}),
         {{0x33, 0x33, 0x33, 255}, {0xCC, 0xCC, 0xCC, 255}}},
        {"gray and alpha 8-bit",
         Img(2, 1, kGrayAlpha, 8, {10, 0, 200, 77}),
         {{10, 10, 10, 0}, {200, 200, 200, 77}}},
        {"palette 8-bit with partial tRNS",
         Img(4, 1, kIndexed, 8, {2, 0, 1, 3}, palette, TrnsPalette({0, 128})),
         {{0, 0, 255, 255}, {255, 0, 0, 0}, {0, 255, 0, 128}, {12, 34, 56, 255}}},
        {"palette 2-bit",
         Img(4, 1, kIndexed, 2, {0b00011011}, palette),
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {12, 34, 56, 255}}},
        {"RGBA 16-bit",
         Img(2, 1, kRgba, 16,
             {0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0x78, 0x78,  //
              0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x00, 0x00}),
         {{0x12, 0x34, 0x56, 0x78}, {0xFF, 0x00, 0x80, 0x00}}},
        {"RGB 16-bit with a transparent colour",
         Img(2, 1, kRgb, 16,
             {0x12, 0x12, 0x34, 0x34, 0x56, 0x56,  //
              0x12, 0x12, 0x34, 0x34, 0x56, 0x57},
             {}, TrnsRgb(0x1212, 0x3434, 0x5656)),
         {{0x12, 0x34, 0x56, 0}, {0x12, 0x34, 0x56, 255}}},
        {"gray 16-bit",
         Img(2, 1, kGray, 16, {0x00, 0x00, 0xAB, 0xAB}),
         {{0, 0, 0, 255}, {0xAB, 0xAB, 0xAB, 255}}},
        {"gray and alpha 16-bit",
         Img(1, 1, kGrayAlpha, 16, {0x40, 0x40, 0xC0, 0xC0}),
         {{0x40, 0x40, 0x40, 0xC0}}},
        {"RGBA 8-bit, two rows",
         Img(1, 2, kRgba, 8, {1, 2, 3, 4, 5, 6, 7, 8}),
         {{1, 2, 3, 4}, {5, 6, 7, 8}}},
    };
    // In the 16-bit RGB case the two pixels differ only in the last low byte, 0x5656 against
    // 0x5657. Both become 0x56, yet only the first is transparent, so the decoder has to compare
    // before it narrows the samples to 8 bits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes png = EncodeRaw(c.image);
        // Stops here if libspng refused the image, so that the failure is not taken for one of
        // DecodePng.
        ASSERT_FALSE(png.empty());
        auto tex = DecodePng(png);
        ASSERT_TRUE(tex.ok()) << tex.error().message;
        EXPECT_EQ(tex->width(), static_cast<int>(c.image.width));
        EXPECT_EQ(tex->height(), static_cast<int>(c.image.height));
        EXPECT_EQ(TopRowFirst(tex.value()), c.expected);
    }
}

TEST(PngTest, InterlacedImagesDecode) {
    // Smaller than the 8x8 block of PNG interlacing, yet none of the seven passes is empty: pass 2
    // starts at column 4 and pass 3 at row 4.
    const int w = 7, h = 5;
    const PixelTexture original = Pattern(w, h);
    RawImage image;
    image.width = w;
    image.height = h;
    image.interlaced = true;
    for (const Color32& c : TopRowFirst(original))
        image.data.insert(image.data.end(), {c.r, c.g, c.b, c.a});
    auto tex = DecodePng(EncodeRaw(image));
    ASSERT_TRUE(tex.ok()) << tex.error().message;
    EXPECT_EQ(tex->pixels(), original.pixels());
}

// A small valid file to damage.
Bytes SmallPng() { return Encode(Pattern(5, 3)); }

TEST(PngTest, CorruptInputIsAnError) {
    const Bytes good = SmallPng();
    // Without this, a decoder that refuses everything would pass the whole table.
    ASSERT_TRUE(DecodePng(good).ok());
    const Bytes signature(good.begin(), good.begin() + 8);
    // These offsets also hold in the copies made below, since flipping a byte or rewriting a
    // length moves nothing.
    const Chunk idat = Find(good, "IDAT");
    const Chunk iend = Find(good, "IEND");

    // A fixed seed gives the same bytes on each run.
    std::mt19937 rng(1234);
    Bytes random(200);
    for (auto& b : random) b = static_cast<std::uint8_t>(rng());
    Bytes randomAfterSignature = signature;
    randomAfterSignature.insert(randomAfterSignature.end(), random.begin(), random.end());

    // XOR with 0x40 flips exactly one bit, so the byte is sure to change whatever it was.
    auto flipped = [&](std::size_t at) {
        Bytes b = good;
        b[at] ^= 0x40;
        return b;
    };
    // With a matching CRC the damage gets past the chunk check and has to be noticed in the
    // compressed data. The last data byte of the IDAT belongs to the checksum that ends a zlib
    // stream.
    auto flippedWithCrc = [&](std::size_t at, const Chunk& c) {
        Bytes b = flipped(at);
        FixCrc(b, c);
        return b;
    };
    // The CRC does not cover the length, so there is none to fix; the decoder looks for the CRC in
    // the wrong place or runs past the end of the file.
    auto withLength = [&](const Chunk& c, std::uint32_t len) {
        Bytes b = good;
        WriteBe32(b, c.offset, len);
        return b;
    };

    // Leaving out PLTE is an error only where pixels are palette indices, so that case needs an
    // indexed file.
    const RawImage indexed =
        Img(4, 1, SPNG_COLOR_TYPE_INDEXED, 8, {0, 1, 0, 1}, {{1, 2, 3, 0}, {4, 5, 6, 0}});
    const Bytes indexedPng = EncodeRaw(indexed);

    // The patched sizes have a correct CRC: 4 rows instead of 3, or 6 columns instead of 5, ask
    // for more pixels than the compressed data gives.
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"random bytes", random},
        {"signature only", signature},
        {"signature and random bytes", randomAfterSignature},
        {"damaged signature", flipped(1)},
        {"IHDR CRC wrong", flipped(Find(good, "IHDR").crc())},
        {"IHDR data changed, CRC not", flipped(Find(good, "IHDR").data() + 3)},
        {"IDAT byte flipped (CRC error)", flipped(idat.data() + idat.length / 2)},
        {"IDAT byte flipped, CRC fixed", flippedWithCrc(idat.data() + idat.length / 2, idat)},
        {"IDAT checksum flipped, CRC fixed", flippedWithCrc(idat.crc() - 1, idat)},
        {"IDAT CRC wrong", flipped(idat.crc() + 3)},
        {"IEND CRC wrong", flipped(iend.crc() + 3)},
        {"IEND type changed", flipped(iend.offset + 5)},
        {"no IDAT", Without(good, "IDAT")},
        {"no IEND", Without(good, "IEND")},
        {"IDAT length 2^31-1", withLength(idat, 0x7FFFFFFFu)},
        {"IDAT length 2^32-1", withLength(idat, 0xFFFFFFFFu)},
        {"IDAT length one short", withLength(idat, idat.length - 1)},
        {"IHDR length wrong", withLength(Find(good, "IHDR"), 12)},
        {"bit depth 3", WithIhdr(good, 8, {3})},
        {"colour type 5", WithIhdr(good, 9, {5})},
        {"compression method 1", WithIhdr(good, 10, {1})},
        {"interlace method 2", WithIhdr(good, 12, {2})},
        {"more rows than the data holds", WithIhdr(good, 4, {0, 0, 0, 4})},
        {"wider than the data holds", WithIhdr(good, 0, {0, 0, 0, 6})},
        {"palette image without PLTE", Without(indexedPng, "PLTE")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tex = DecodePng(c.bytes);
        // The text after the assertion is evaluated only when it fails, and then tex does hold a
        // texture whose size can be printed.
        ASSERT_FALSE(tex.ok()) << "decoded " << tex->width() << "x" << tex->height();
        EXPECT_FALSE(tex.error().message.empty());
    }
}

TEST(PngTest, PaletteIndexPastThePaletteIsOpaqueBlack) {
    // Tolerated the way most viewers do, rather than refusing the file.
    const Bytes png = EncodeRaw(
        Img(4, 1, SPNG_COLOR_TYPE_INDEXED, 8, {0, 1, 7, 255}, {{1, 2, 3, 0}, {4, 5, 6, 0}}));
    auto tex = DecodePng(png);
    ASSERT_TRUE(tex.ok()) << tex.error().message;
    EXPECT_EQ(
        TopRowFirst(tex.value()),
        (std::vector<Color32>{{1, 2, 3, 255}, {4, 5, 6, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}));
}

TEST(PngTest, EveryTruncationIsAnError) {
    const Bytes good = SmallPng();
    ASSERT_TRUE(DecodePng(good).ok());
    // The longest prefix lacks just the last CRC byte of IEND. All pixel data is there by then,
    // and the file must still be refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE("first " + std::to_string(n) + " of " + std::to_string(good.size()) +
                     " bytes");
        auto tex = DecodePng(std::span(good.data(), n));
        EXPECT_FALSE(tex.ok());
    }
}

TEST(PngTest, ZeroSizeIsAnError) {
    const Bytes good = SmallPng();
    // The offsets of width and height in the IHDR data.
    for (std::size_t field : {0u, 4u}) {
        SCOPED_TRACE(field == 0 ? "zero width" : "zero height");
        auto tex = DecodePng(WithIhdr(good, field, {0, 0, 0, 0}));
        ASSERT_FALSE(tex.ok());
        // A zero size must not be reported as a size over the limit.
        EXPECT_EQ(tex.error().message.find("too large"), std::string::npos) << tex.error().message;
    }
}

// With default limits 4096 passes and 4097 does not. A caller may lower the limits or raise them,
// but only up to what a texture can hold: allowed 10000, a width of 8192 passes and 9000 fails.
TEST(PngTest, ImagesOverTheLimitAreErrors) {
    struct Case {
        std::uint32_t width, height;
        PngLimits limits;
        bool ok;
    };
    const Case cases[] = {
        {100000, 1, {}, false},
        {1, 100000, {}, false},
        {4097, 1, {}, false},
        {1, 4097, {}, false},
        {4096, 2, {}, true},
        {4, 4, {4, 4}, true},
        {5, 4, {4, 4}, false},
        {4, 5, {4, 4}, false},
        // No texture can be this wide, whatever the caller allows.
        {9000, 1, {10000, 10000}, false},
        {8192, 1, {10000, 10000}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " within " +
                     std::to_string(c.limits.maxWidth) + "x" + std::to_string(c.limits.maxHeight));
        RawImage image;
        image.width = c.width;
        image.height = c.height;
        image.colorType = SPNG_COLOR_TYPE_GRAYSCALE;
        image.bitDepth = 1;
        // One bit per pixel, rounded up to whole bytes per row: 4097 pixels take 513 bytes, and
        // 4096x2 takes 1024 in all.
        image.data.assign(static_cast<std::size_t>((c.width + 7) / 8 * c.height), 0xA5);
        const Bytes png = EncodeRaw(image);
        ASSERT_FALSE(png.empty());
        auto tex = DecodePng(png, c.limits);
        ASSERT_EQ(tex.ok(), c.ok) << (tex.ok() ? "decoded" : tex.error().message);
        if (tex.ok()) {
            EXPECT_EQ(tex->width(), static_cast<int>(c.width));
            EXPECT_EQ(tex->height(), static_cast<int>(c.height));
        }
    }
}

TEST(PngTest, RandomDamageNeverCrashes) {
    // Damaged files with their CRCs fixed reach the decoder proper; with
    // CRCs left wrong they test the chunk checks.
    std::mt19937 rng(20240611);
    const Bytes good = SmallPng();
    // Two 4-bit indices per byte, so a row of 4 pixels takes 2 bytes. This base brings the palette
    // code under the same damage.
    const Bytes indexed =
        EncodeRaw(Img(4, 3, SPNG_COLOR_TYPE_INDEXED, 4, {0x01, 0x23, 0x45, 0x67, 0x01, 0x23},
                      {{1, 2, 3, 0},
                       {4, 5, 6, 0},
                       {7, 8, 9, 0},
                       {1, 1, 1, 0},
                       {2, 2, 2, 0},
                       {3, 3, 3, 0},
                       {4, 4, 4, 0},
                       {5, 5, 5, 0}}));
    for (const Bytes* base : {&good, &indexed}) {
        for (int round = 0; round < 3000; ++round) {
            Bytes b = *base;
            // One to four bytes are rewritten. A new byte may equal the old one, so a file can
            // come through undamaged and decode.
            const int changes = 1 + static_cast<int>(rng() % 4);
            for (int k = 0; k < changes; ++k) {
                // Picks a place from 8 to the last byte. The signature stays whole, since damage
                // there would end decoding at once.
                b[8 + rng() % (b.size() - 8)] = static_cast<std::uint8_t>(rng());
            }
            if (round % 2 == 0) FixAllCrcs(b);
            auto tex = DecodePng(b);
            // Both outcomes are accepted; a texture that does come back must have a real size and
            // exactly one pixel for each position.
            if (tex.ok()) {
                ASSERT_GT(tex->width(), 0);
                ASSERT_GT(tex->height(), 0);
                ASSERT_EQ(tex->pixels().size(),
                          static_cast<std::size_t>(tex->width()) * tex->height());
            }
        }
    }
}

// No width, no height or a negative size must give an error, not an empty or broken file.
TEST(PngTest, EmptyTextureCannotBeEncoded) {
    EXPECT_FALSE(EncodePng(PixelTexture()).ok());
    EXPECT_FALSE(EncodePng(PixelTexture(0, 5)).ok());
    EXPECT_FALSE(EncodePng(PixelTexture(5, 0)).ok());
    EXPECT_FALSE(EncodePng(PixelTexture(-3, 3)).ok());
}

}  // namespace
}  // namespace dl
