// WAV encoding and decoding, and sounds as resources. Files are built by
// hand here, byte by byte, so the decoder is not only checked against its
// own encoder.

#include "platform/Wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ResourceStore.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first, as WAV stores its numbers: 22050 is 0x5622, so with size 2 it
// becomes 22 56 in hex, and with size 4 two zero bytes follow. size must not exceed 4, the width
// of v.
void Put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Copies exactly four characters and no terminator, so shorter tags need padding, as the space in
// "fmt " does.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe a file the decoder accepts: PCM, one channel, 16 bits. A refusal case
// changes what it is about and keeps the rest valid.
struct Format {
    std::uint16_t code = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

// Byte rate and block size are derived from the other fields; the defaults give 22050 * 1 * 16 / 8
// = 44100 and 1 * 16 / 8 = 2. The sixteen bytes of fields are written whatever size says, so size
// should be 16 or more.
Bytes FmtChunk(Format f, std::uint32_t size = 16) {
    Bytes b;
    PutTag(b, "fmt ");
    Put(b, size, 4);
    Put(b, f.code, 2);
    Put(b, f.channels, 2);
    Put(b, f.rate, 4);
    Put(b, f.rate * f.channels * f.bits / 8, 4);
    Put(b, f.channels * f.bits / 8, 2);
    Put(b, f.bits, 2);
    // Fills an extended chunk with zeros up to its claimed size; size 18 adds two bytes.
    for (std::uint32_t i = 16; i < size; ++i) b.push_back(0);
    return b;
}

// The claimed size goes into the header unchecked and no pad byte is added, which lets a test
// build a chunk whose header disagrees with its body.
Bytes Chunk(const char* tag, const Bytes& body, std::uint32_t claimed) {
    Bytes b;
    PutTag(b, tag);
    Put(b, claimed, 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The size field leaves out the pad byte: a body of 3 bytes is recorded as 3 but takes up 4, which
// keeps the next chunk on an even offset.
Bytes Chunk(const char* tag, const Bytes& body) {
    Bytes b = Chunk(tag, body, static_cast<std::uint32_t>(body.size()));
    if (body.size() % 2) b.push_back(0);  // the pad byte
    return b;
}

// The cast to unsigned keeps the two's complement bits, so -1 is stored as FF FF and -32768 as 00
// 80.
Bytes SampleBytes(std::initializer_list<std::int16_t> samples) {
    Bytes b;
    for (std::int16_t s : samples) Put(b, static_cast<std::uint16_t>(s), 2);
    return b;
}

// The outer size counts the "WAVE" tag and the chunks but not the eight bytes of "RIFF" and the
// size itself. With no chunks it would be 4.
Bytes Riff(std::initializer_list<Bytes> chunks) {
    Bytes body;
    PutTag(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutTag(b, "RIFF");
    Put(b, static_cast<std::uint32_t>(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

TEST(Wav, ReadsAHandBuiltFile) {
    const Bytes file = Riff({FmtChunk({}), Chunk("data", SampleBytes({0, 1, -1, 32767, -32768}))});
    auto clip = DecodeWav(file, "Sounds/Test");
    ASSERT_TRUE(clip) << clip.error().message;
    EXPECT_EQ(clip->name, "Sounds/Test");
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{0, 1, -1, 32767, -32768}));
}

TEST(Wav, SkipsChunksItDoesNotNeedPaddingIncluded) {
    // The 3-byte LIST and the 1-byte junk chunk are padded. A decoder that ignored the pad after
    // LIST would look for the next tag one byte too early and miss the format. The format chunk is
    // 18 bytes long, so its stated size has to be followed as well.
    const Bytes file =
        Riff({Chunk("LIST", {'a', 'b', 'c'}), FmtChunk({}, 18), Chunk("fact", {1, 2, 3, 4}),
              Chunk("data", SampleBytes({7, -7})), Chunk("junk", {9})});
    auto clip = DecodeWav(file, "x");
    ASSERT_TRUE(clip) << clip.error().message;
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{7, -7}));
}

TEST(Wav, WritesTheCanonicalLayoutAndReadsItBack) {
    struct Case {
        int rate;
        std::vector<std::int16_t> samples;
    };
    // The empty clip shows that a data chunk of length 0 is readable, unlike a file with no data
    // chunk at all.
    const Case cases[] = {{44100, {}}, {8000, {5}}, {48000, {-32768, 32767, 0, -1, 1, 1234}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        AudioClip clip{"a", c.rate, c.samples};
        const Bytes file = EncodeWav(clip);
        // The 44 bytes are 12 for the RIFF header and "WAVE", 24 for the format chunk and 8 for
        // the data header. Each sample adds two, so the clip with one sample takes 46.
        EXPECT_EQ(file.size(), 44 + 2 * c.samples.size());
        // Comparing with the hand-built bytes comes before reading back; a mistake shared by
        // encoder and decoder would survive a round trip alone.
        EXPECT_EQ(file, Riff({FmtChunk({1, 1, static_cast<std::uint32_t>(c.rate), 16}),
                              Chunk("data", [&] {
                                  Bytes b;
                                  for (std::int16_t s : c.samples)
                                      Put(b, static_cast<std::uint16_t>(s), 2);
                                  return b;
                              }())}));
        auto back = DecodeWav(file, "a");
        ASSERT_TRUE(back) << back.error().message;
        EXPECT_EQ(back->sampleRate, c.rate);
        EXPECT_EQ(back->samples, c.samples);
    }
}

TEST(Wav, RefusesWhatItCannotPlayWithAReason) {
    const Bytes data = Chunk("data", SampleBytes({1, 2}));
    // Messages are compared whole, so a change of wording in the decoder has to be made here too.
    // The half sample is a 3-byte body: its pad byte must not be taken as the missing half. The
    // huge size lies just below the 32-bit limit, where adding it to an offset in 32 bits would
    // wrap round and seem to fit.
    struct Case {
        const char* what;
        Bytes file;
        std::string message;
    };
    Bytes rifx = Riff({FmtChunk({}), data});
    // Turns the leading "RIFF" into "RIFX" and leaves everything else valid.
    rifx[3] = 'X';
    const Case cases[] = {
        {"nothing", {}, "not a WAV file"},
        {"another RIFF kind", rifx, "not a WAV file"},
        {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}, "not a WAV file"},
        {"float samples", Riff({FmtChunk({3, 1, 44100, 32}), data}), "WAV format 3 is not PCM"},
        {"stereo", Riff({FmtChunk({1, 2, 44100, 16}), data}),
         "WAV has 2 channels; only mono is read"},
        {"8-bit", Riff({FmtChunk({1, 1, 44100, 8}), data}),
         "WAV has 8-bit samples; only 16-bit are read"},
        {"no rate", Riff({FmtChunk({1, 1, 0, 16}), data}), "WAV sample rate 0 is out of range"},
        {"absurd rate", Riff({FmtChunk({1, 1, 5000000, 16}), data}),
         "WAV sample rate 5000000 is out of range"},
        {"short format", Riff({Chunk("fmt ", {1, 0, 1, 0}), data}),
         "WAV format chunk is too short"},
        {"data first", Riff({data, FmtChunk({})}), "WAV data comes before its format"},
        {"half a sample", Riff({FmtChunk({}), Chunk("data", {1, 2, 3})}),
         "WAV data ends inside a sample"},
        {"no data", Riff({FmtChunk({})}), "WAV has no data"},
        {"no format", Riff({Chunk("LIST", {})}), "WAV has no format"},
        {"a chunk longer than the file",
         Riff({FmtChunk({}), Chunk("data", SampleBytes({1}), 4000)}), "truncated WAV data"},
        {"a huge chunk size", Riff({Chunk("LIST", {}, 0xFFFFFFF0u), FmtChunk({}), data}),
         "truncated WAV data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = DecodeWav(c.file, "x");
        ASSERT_FALSE(clip);
        EXPECT_EQ(clip.error().message, c.message);
    }
}

TEST(Wav, EveryCutOfAFileIsAnErrorNotACrash) {
    // The data chunk comes last and has an even length, so the file ends on its final sample byte
    // and no prefix is complete. The sizes add up to 12 + 14 + 24 + 14 = 64 bytes, which gives 64
    // cuts, from 0 to 63 bytes long.
    const Bytes file = Riff({Chunk("LIST", {'i', 'n', 'f', 'o', '!'}), FmtChunk({}),
                             Chunk("data", SampleBytes({1, 2, 3}))});
    for (std::size_t n = 0; n < file.size(); ++n) {
        auto clip = DecodeWav({file.data(), n}, "x");
        EXPECT_FALSE(clip) << n << " bytes read as " << clip->samples.size() << " samples";
    }
    // Proves that the cuts failed because of their length and not because the file was bad to
    // begin with.
    EXPECT_TRUE(DecodeWav(file, "x"));
}

class SoundResources : public ::testing::Test {
protected:
    void WriteFile(const std::string& relative, const Bytes& bytes) {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        // Building the string from a range keeps zero bytes, at which a C string would end.
        testkit::WriteTextFile(dir_ / relative, std::string(bytes.begin(), bytes.end()));
    }

    // Must stay declared before store_, which is built from its path and has to be destroyed
    // before the folder.
    testkit::TempDir dir_{"dl-sounds"};
    ResourceStore store_{dir_.path()};
};

TEST_F(SoundResources, LoadsOnceAndSharesTheClipNamedByItsPath) {
    // The name given to the encoder must not come back: the loaded clip is named by its resource
    // path.
    WriteFile("Sounds/Click.wav", EncodeWav({"ignored", 44100, {1, 2, 3}}));
    auto first = store_.LoadSound("Sounds/Click");
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(first.value()->name, "Sounds/Click");
    EXPECT_EQ(first.value()->samples, (std::vector<std::int16_t>{1, 2, 3}));

    // With the file gone, a second load can only succeed from what the store kept, and the equal
    // values show that both callers got the same clip.
    std::filesystem::remove(dir_ / "Sounds/Click.wav");
    auto second = store_.LoadSound("Sounds/Click");
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value(), first.value());
}

TEST_F(SoundResources, FailuresAreErrorsAndAreNotKept) {
    // Four bytes that are no WAV header, so this path exists and fails in decoding, while the
    // other three cases fail in the lookup.
    WriteFile("Sounds/Bad.wav", {'n', 'o', 'p', 'e'});
    const std::pair<const char*, const char*> cases[] = {
        {"Sounds/Missing", "no such resource: Sounds/Missing"},
        {"../Sounds/Bad", "no such resource: ../Sounds/Bad"},
        {"/Sounds/Bad", "no such resource: /Sounds/Bad"},
        {"Sounds/Bad", "resource Sounds/Bad: not a WAV file"},
    };
    for (const auto& [path, message] : cases) {
        auto clip = store_.LoadSound(path);
        ASSERT_FALSE(clip) << path;
        EXPECT_EQ(clip.error().message, message);
    }
    // Mended on disk, it loads: the failure was not remembered.
    WriteFile("Sounds/Bad.wav", EncodeWav({"", 8000, {4}}));
    EXPECT_TRUE(store_.LoadSound("Sounds/Bad"));
}

}  // namespace
}  // namespace dl
