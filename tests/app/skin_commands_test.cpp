// `dressloft skin …` on files: run as the real program and in-process
// through RunSkinCommand. Inputs are synthetic skins written with libspng;
// outputs are read back with libspng and compared with results worked out
// pixel by pixel in the test.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SkinCommands.h"
#include "platform/ResourceStore.h"
#include "skin/SkinLayout.h"
#include "skin/SkinPack.h"

#include "../support/PngFiles.h"
#include "../support/SkinImages.h"
#include "../support/TempDir.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileText.h"
#include "tests/support/SkinPackFiles.h"

namespace dl {
namespace {
namespace fs = std::filesystem;
using testkit::ReadText;
using testkit::WriteText;

using testkit::ExpectedBlock;
using testkit::ExpectedConversion;
using testkit::ExpectedFlatten;
using testkit::SameImage;
using testkit::TaggedTexture;
using testkit::TempDir;

// Selects how a test reaches the command: Program starts the built executable through a shell,
// InProcess calls RunSkinCommand directly. The parameterised tests take both values, so the two
// routes are held to the same exit status, the same text on both streams and the same files.
enum class Runner { Program, InProcess };

// What one run left behind, in the same form for both runners. A status of -1 means no normal exit
// was seen, so it can match neither the 0 nor the 2 that the tests expect.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Makes one word literal for the shell. Inside single quotes nothing is special except the quote
// itself, so each one closes the string, adds an escaped quote and opens the string again: a'b
// becomes 'a'\''b'. Spaces in names such as "Old Steve.png" therefore survive.
std::string Quote(const std::string& word) {
    std::string q = "'";
    for (char c : word) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

// Runs the built program. `assets` empty: its default assets folder.
// `shellSetup` runs in the shell first (limits for the program).
Outcome RunProgram(const std::vector<std::string>& words, const fs::path& assets,
                   const std::string& shellSetup = "") {
    // The captured streams go to a folder of their own. In the test's work folder they would show
    // up in the before and after listings and look like files the command left behind.
    TempDir capture("dl-capture");
    // exec puts the program in the shell's place, so the status that comes back is the program's
    // own and a death by signal stays visible as one. Unsetting DRESSLOFT_ASSETS keeps the
    // caller's environment from choosing the assets. Since exec follows shellSetup directly, that
    // text has to end with its own separator.
    std::string command = shellSetup + "exec env -u DRESSLOFT_ASSETS " + Quote(DL_TEST_DRESSLOFT);
    // The assets option belongs to the program as a whole, so it is placed before the word "skin";
    // whatever follows "skin" is the command's own word list.
    if (!assets.empty()) command += " --assets " + Quote(assets.string());
    command += " skin";
    for (const auto& w : words) command += " " + Quote(w);
    command += " >" + Quote((capture / "out").string()) + " 2>" + Quote((capture / "err").string());
    const int rc = std::system(command.c_str());
    Outcome o;
    // std::system returns a wait status, not an exit code. It has to be tested with WIFEXITED
    // before WEXITSTATUS means anything; a failed launch (-1) or a killed program becomes -1.
    o.status = rc != -1 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    o.out = ReadText(capture / "out");
    o.err = ReadText(capture / "err");
    return o;
}

Outcome RunInProcess(const std::vector<std::string>& words, const fs::path& assets) {
    // There is no program here to work out a default folder, so an empty path is replaced by the
    // test assets. The default that the program picks for itself is covered by
    // DefaultAssetsAreTheBuiltOnes.
    ResourceStore resources(assets.empty() ? fs::path(DL_TEST_ASSETS) : assets);
    std::ostringstream out, err;
    Outcome o;
    o.status = RunSkinCommand(words, resources, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

// Single entry point for tests that carry the runner as a value. Both branches treat empty assets
// as a request for the default ones.
Outcome RunSkin(Runner runner, const std::vector<std::string>& words, const fs::path& assets = {}) {
    return runner == Runner::Program ? RunProgram(words, assets) : RunInProcess(words, assets);
}

std::string RunnerName(Runner r) { return r == Runner::Program ? "Program" : "InProcess"; }

// A skin whose pixels tell their place, with alphas from 0 to 255 (clear
// pixels keep their colour, so a codec or copy that drops it shows).
PixelTexture VariedSkin(int width, int height, std::uint8_t tag) {
    PixelTexture t = TaggedTexture(width, height, tag);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color32 c = t.GetPixel(x, y);
            // About one pixel in five is fully clear: x=1, y=3 gives 37+33=70, a multiple of 5, so
            // alpha 0. The others follow a ramp that wraps at 256: x=36, y=1 gives 252+3=255, and
            // x=63, y=63 gives 630 % 256 = 118. Only alpha changes, so the colour under a clear
            // pixel still tells its place.
            c.a = static_cast<std::uint8_t>((x * 37 + y * 11) % 5 == 0 ? 0 : (x * 7 + y * 3) % 256);
            t.SetPixel(x, y, c);
        }
    }
    return t;
}

// Reads the template straight from the test assets, without going through the command. The
// function returns a value, so it cannot use a fatal assertion; it records the failure and hands
// back a blank 64x64 texture so that the caller can carry on.
PixelTexture ShippedTemplate() {
    auto t = testkit::DecodePngFile(fs::path(DL_TEST_ASSETS) / "Templates" / "EmptySkin.png");
    if (!t) {
        ADD_FAILURE() << "cannot read the shipped empty skin template";
        return PixelTexture(64, 64);
    }
    return *t;
}

// An assets folder whose empty skin template is not empty.
struct TemplateAssets {
    TempDir dir{"dl-assets"};
    // Kept in memory next to the file made from it, so a test can compute the expected conversion
    // from the same pixels the command will read. Because it differs from the shipped template, a
    // command that ignored the given assets folder would produce another picture.
    PixelTexture emptyTemplate = TaggedTexture(64, 64, 222, 99);
    // The relative path has to be Templates/EmptySkin.png, the same place ShippedTemplate reads
    // from in the test assets. The folder is created first because the PNG is written into it.
    TemplateAssets() {
        fs::create_directories(dir / "Templates");
        testkit::WritePngFile(dir / "Templates" / "EmptySkin.png", emptyTemplate);
    }
};

// Fixture for runs on files in a work folder. GoogleTest builds a new fixture for each test and
// parameter, so the two runners do not see each other's files.
class SkinCommand : public ::testing::TestWithParam<Runner> {
protected:
    // Writes the skin under the work folder and returns its path. A second call with the same name
    // replaces the first file, which the tests that loop over cases rely on.
    fs::path Input(const std::string& name, const PixelTexture& skin) {
        const fs::path p = work / name;
        testkit::WritePngFile(p, skin);
        return p;
    }
    Outcome RunSkin(const std::vector<std::string>& words, const fs::path& assets = {}) {
        // The dl:: prefix is needed: unqualified lookup would stop at this member, which hides the
        // free function of the same name and takes no runner.
        return dl::RunSkin(GetParam(), words, assets);
    }
    // Runs a writing command that must succeed; returns OUT as read back.
    PixelTexture RunWriting(const std::string& verb, const fs::path& in, const fs::path& assets = {}) {
        const fs::path out = work / (verb + "-out.png");
        // Some tests call this twice with the same verb. Without the removal, a second run that
        // wrote nothing could pass on the first run's picture. It also keeps OUT out of the
        // listing taken next, so that erasing it from the later listing makes the two comparable.
        fs::remove(out);
        const auto before = testkit::EntryNames(work.path());
        const Outcome o = RunSkin({verb, in.string(), out.string()}, assets);
        EXPECT_EQ(o.status, 0) << o.err;
        // A successful writing command is silent on both streams; its result is the file alone.
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out, "");
        auto after = testkit::EntryNames(work.path());
        after.erase(out.filename().string());
        EXPECT_EQ(after, before) << "files besides OUT were left behind";
        // The raw header is checked as well as the pixels, because decoding could hide the stored
        // format. OUT has to be 8-bit RGBA (PNG colour type 6) even when the input file had no
        // alpha channel.
        const auto header = testkit::ReadPngHeader(testkit::ReadBytes(out));
        EXPECT_TRUE(header.has_value()) << out << " is not a PNG";
        if (header) {
            EXPECT_EQ(header->bitDepth, 8);
            EXPECT_EQ(header->colorType, 6) << "not RGBA";
        }
        auto image = testkit::DecodePngFile(out);
        // The failure is recorded without stopping, and an empty texture goes back so that the
        // caller's comparison can still run.
        if (!image) {
            ADD_FAILURE() << "cannot read " << out;
            return {};
        }
        return *image;
    }

    TempDir work{"dl-skincmd"};
};

// ---- Results ----

TEST_P(SkinCommand, ConvertTurnsALegacySkinIntoTheConverted64x64Skin) {
    const PixelTexture legacy = VariedSkin(64, 32, 1);
    const fs::path in = Input("legacy.png", legacy);

    // The expected picture is worked out in the test from the legacy pixels and the template. The
    // shipped template is used first because no assets folder is passed to the command.
    const PixelTexture shipped = ShippedTemplate();
    EXPECT_TRUE(SameImage(RunWriting("convert", in), ExpectedConversion(legacy, &shipped)))
        << "over the shipped template";

    // The same input is converted again with another template. The result has to follow the assets
    // folder that was given, not the default one.
    TemplateAssets assets;
    EXPECT_TRUE(SameImage(RunWriting("convert", in, assets.dir.path()),
                          ExpectedConversion(legacy, &assets.emptyTemplate)))
        << "over a template of other assets";
}

TEST_P(SkinCommand, ConvertLeavesA64x64SkinPixelForPixel) {
    const PixelTexture skin = VariedSkin(64, 64, 2);
    EXPECT_TRUE(SameImage(RunWriting("convert", Input("modern.png", skin)), skin));

    // Without an alpha channel in the file every pixel comes out opaque.
    const fs::path rgb = work / "rgb.png";
    // The file holds the colours without alpha. The skin has many clear pixels, so this shows both
    // that their colours are kept and that a missing alpha is read as 255, not as 0.
    ASSERT_TRUE(testkit::WriteBytes(rgb, testkit::EncodeRgbPng(skin)));
    PixelTexture opaque = skin;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            Color32 c = opaque.GetPixel(x, y);
            c.a = 255;
            opaque.SetPixel(x, y, c);
        }
    }
    EXPECT_TRUE(SameImage(RunWriting("convert", rgb), opaque));
}

TEST_P(SkinCommand, ConvertOfAModernSkinNeedsNoTemplate) {
    // This folder holds no Templates/EmptySkin.png, so a command that loaded the template before
    // looking at the picture's size would fail here. The legacy counterpart, which does need it,
    // is ConvertOfALegacySkinWithoutTemplateFailsCleanly.
    TempDir bare("dl-bare-assets");
    const PixelTexture skin = VariedSkin(64, 64, 3);
    EXPECT_TRUE(SameImage(RunWriting("convert", Input("modern.png", skin), bare.path()), skin));
}

TEST_P(SkinCommand, FlattenPaintsTheSecondLayerOntoTheFirst) {
    const PixelTexture skin = VariedSkin(64, 64, 4);
    EXPECT_TRUE(SameImage(RunWriting("flatten", Input("skin.png", skin)), ExpectedFlatten(skin)));
}

TEST_P(SkinCommand, FaceCutsTheHeadFrontChosenByHeight) {
    // Rows count from the bottom. The head front lies 8 to 16 rows below the top edge, so its
    // lowest row is 64-16=48 in a square skin and 32-16=16 in a legacy one; the column is 8 in
    // both.
    const struct {
        int width, height;
        PixelRect rect;
    } cases[] = {{64, 64, {8, 48, 8, 8}}, {64, 32, {8, 16, 8, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const PixelTexture skin = VariedSkin(c.width, c.height, 5);
        // Ties the shared helper to the literal rectangle, so that other tests using the helper
        // rest on a checked value.
        EXPECT_EQ(testkit::ExpectedHeadPicture(c.height), c.rect);
        EXPECT_TRUE(SameImage(RunWriting("face", Input("skin.png", skin)), ExpectedBlock(skin, c.rect)));
    }
}

TEST_P(SkinCommand, OutputReplacesAnExistingFileWhole) {
    const fs::path out = work / "out.png";
    // An output written over the old bytes without truncation would leave a tail of x. A PNG
    // reader may stop at the end chunk and not notice, which is why the file size is checked too.
    // The raw pixels take 64*64*4 = 16384 bytes, so a proper result stays far below 100000.
    testkit::WriteTextFile(out, std::string(100000, 'x'));  // longer than any result
    const PixelTexture skin = VariedSkin(64, 64, 6);
    const Outcome o = RunSkin({"convert", Input("skin.png", skin).string(), out.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    auto image = testkit::DecodePngFile(out);
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(SameImage(*image, skin));
    EXPECT_LT(fs::file_size(out), 100000u);
}

// One row of the info table. The skin is made by a callable, so named functions and lambdas can
// share the table and each picture is built when its turn comes.
struct InfoCase {
    const char* name;
    std::function<PixelTexture()> make;
    const char* expected;
};

// Baseline with a painted first layer and a cleared second one, which info reports as unused.
// ClearedWith adds a single pixel to it, so any change in the report comes from that pixel.
PixelTexture ClearedModern() {
    PixelTexture t = TaggedTexture(64, 64, 7);
    testkit::ClearSecondLayer(t);
    return t;
}
PixelTexture ClearedWith(int x, int y, Color32 c) {
    PixelTexture t = ClearedModern();
    t.SetPixel(x, y, c);
    return t;
}

TEST_P(SkinCommand, InfoReportsSizeLayoutAndSecondLayer) {
    const char* modernUsed = "width: 64\nheight: 64\nlayout: current\nsecond layer: used\nmodel: classic\n";
    const char* modernUnused = "width: 64\nheight: 64\nlayout: current\nsecond layer: unused\nmodel: classic\n";
    // The single pixels sit at edges of the second-layer regions, for example (32,48) and (63,63)
    // at opposite corners of the hat, so a region that is a row or column too small is noticed.
    // (60,20) lies outside them all and must not count. The last two rows show that neither a
    // square shape nor a height of 64 is enough for a known layout.
    const InfoCase cases[] = {
        {"opaque 64x64", [] { return TaggedTexture(64, 64, 1); }, modernUsed},
        {"clear second layer", ClearedModern, modernUnused},
        {"second layer coloured but alpha 0",
         [] {
             // The fill starts with alpha 0 everywhere, then the first-layer rectangles are made
             // opaque. Colour is left in the second layer, but without alpha it does not count as
             // used.
             PixelTexture t = TaggedTexture(64, 64, 1, 0);
             for (const auto& r : testkit::kLayerRegions) testkit::FillBlock(t, r.first, {1, 1, 1, 255});
             return t;
         },
         modernUnused},
        {"one hat pixel alpha 1", [] { return ClearedWith(32, 48, {0, 0, 0, 1}); }, modernUsed},
        {"last hat pixel", [] { return ClearedWith(63, 63, {5, 5, 5, 255}); }, modernUsed},
        {"jacket pixel", [] { return ClearedWith(39, 31, {5, 5, 5, 9}); }, modernUsed},
        {"right trouser pixel", [] { return ClearedWith(0, 16, {5, 5, 5, 9}); }, modernUsed},
        {"right sleeve pixel", [] { return ClearedWith(55, 16, {5, 5, 5, 9}); }, modernUsed},
        {"left trouser pixel", [] { return ClearedWith(0, 0, {5, 5, 5, 9}); }, modernUsed},
        {"left sleeve pixel", [] { return ClearedWith(63, 0, {5, 5, 5, 9}); }, modernUsed},
        {"pixel in no region", [] { return ClearedWith(60, 20, {5, 5, 5, 255}); }, modernUnused},
        {"opaque legacy", [] { return TaggedTexture(64, 32, 1); },
         "width: 64\nheight: 32\nlayout: legacy\nsecond layer: used\nmodel: classic\n"},
        {"legacy without hat",
         [] {
             PixelTexture t = TaggedTexture(64, 32, 1);
             // In a legacy skin the hat alone decides the answer: the rest of the picture stays
             // opaque and the report still changes to unused.
             testkit::FillBlock(t, testkit::kLegacyHat, {});
             return t;
         },
         "width: 64\nheight: 32\nlayout: legacy\nsecond layer: unused\nmodel: classic\n"},
        {"square 32", [] { return TaggedTexture(32, 32, 1); },
         "width: 32\nheight: 32\nlayout: other\nsecond layer: n/a\nmodel: n/a\n"},
        {"wide 64 high", [] { return TaggedTexture(128, 64, 1); },
         "width: 128\nheight: 64\nlayout: other\nsecond layer: n/a\nmodel: n/a\n"},
    };
    for (const auto& c : cases) {
        const fs::path in = Input("info.png", c.make());
        // Taken after the input is written, so the comparison below shows that info creates no
        // file. Sizes of an unknown layout are also reported with status 0, not treated as errors.
        const auto before = testkit::EntryNames(work.path());
        const Outcome o = RunSkin({"info", in.string()});
        EXPECT_EQ(o.status, 0) << c.name << ": " << o.err;
        EXPECT_EQ(o.out, c.expected) << c.name;
        EXPECT_EQ(o.err, "") << c.name;
        EXPECT_EQ(testkit::EntryNames(work.path()), before) << c.name;
    }
}

TEST_P(SkinCommand, ConvertOfALegacySkinWithoutTemplateFailsCleanly) {
    TempDir bare("dl-bare-assets");
    const fs::path in = Input("legacy.png", VariedSkin(64, 32, 8));
    const fs::path out = work / "out.png";
    const auto before = testkit::EntryNames(work.path());
    const Outcome o = RunSkin({"convert", in.string(), out.string()}, bare.path());
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    // One newline means the failure is told in a single line. That line has to mention the
    // template, since the input itself is a valid legacy skin.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_NE(o.err.find("EmptySkin"), std::string::npos) << o.err;
    EXPECT_EQ(testkit::EntryNames(work.path()), before);
}

using testkit::ScopedFileSizeLimit;

TEST_P(SkinCommand, WriteThatFailsPartWayLeavesNoOutputBehind) {
    // Noise does not compress: its PNG is far larger than the limit below.
    std::mt19937 rng(99);
    // The generator has a fixed seed, and braces evaluate their values from left to right, so each
    // run gets the same noise and the file size does not vary.
    PixelTexture noise(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            noise.SetPixel(x, y, {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                                  static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())});
        }
    }
    const fs::path in = Input("noise.png", noise);
    // Guards the premise of the test: the converted picture has the same pixels, so an input above
    // 8192 bytes means the output must run into the limit. The input is written before any limit
    // applies.
    ASSERT_GT(fs::file_size(in), 8192u);
    const fs::path out = work / "out.png";
    // The order matters. The first pass needs OUT to be absent; the second creates it and then
    // expects its old content to survive the failed write.
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing OUT" : "no OUT before");
        if (existing) testkit::WriteTextFile(out, "earlier output");
        const auto before = testkit::EntryNames(work.path());
        Outcome o;
        const std::vector<std::string> words = {"convert", in.string(), out.string()};
        if (GetParam() == Runner::Program) {
            // Going over the limit raises SIGXFSZ, which would kill the program. An ignored signal
            // stays ignored across exec, so the write returns an error that the program can
            // report. Status 99 tells a shell that could not set the limit from the expected 2.
            // The captured error line is under the same limit, but it is short enough to fit.
            o = RunProgram(words, {}, "trap '' XFSZ; ulimit -f 2 || exit 99; ");
        } else {
            // Here the limit falls on the test process itself, so the block holds it just around
            // the run. The command's messages go to string streams and are not touched by it.
            ScopedFileSizeLimit limit(2048);
            ASSERT_TRUE(limit.ok());
            o = RunInProcess(words, {});
        }
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_NE(o.err.find(out.string()), std::string::npos) << o.err;
        // Catches a partly written OUT and also any temporary file under another name.
        EXPECT_EQ(testkit::EntryNames(work.path()), before) << "files were left behind";
        if (existing) {
            EXPECT_EQ(ReadText(out), "earlier output");
        } else {
            EXPECT_FALSE(fs::exists(out));
        }
    }
}

// A 64x64 skin painted for 3-pixel arms: the first-layer texels only a
// 4-pixel arm uses (the last two columns of each arm's sides and ends) are
// clear.
PixelTexture SlimSkin(std::uint8_t tag) {
    PixelTexture t = TaggedTexture(64, 64, tag);
    // An arm's side strip is 4+w+4+w texels wide: 16 for a 4-pixel arm and 14 for a 3-pixel one.
    // For the arm starting at x=40 this leaves columns 54 and 55 unused. The two ends take 2*w
    // from x=44, so 50 and 51 are left over. The other arm starts at x=32, which gives 46 and 42
    // by the same sums.
    for (const PixelRect r : {PixelRect{54, 32, 2, 12}, PixelRect{50, 44, 2, 4}, PixelRect{46, 0, 2, 12},
                              PixelRect{42, 12, 2, 4}}) {
        testkit::FillBlock(t, r, {});
    }
    return t;
}

TEST_P(SkinCommand, PackHoldsEachSkinUnderItsFileNameWithItsArmModel) {
    const PixelTexture classic = TaggedTexture(64, 64, 1), slim = SlimSkin(2), legacy = TaggedTexture(64, 32, 3);
    // Checks the test's own input: if SlimSkin were not recognised as slim, the geometry expected
    // below would be wrong for a reason unrelated to packing.
    ASSERT_EQ(skin::ArmModelOf(slim), skin::ArmModel::Slim);
    const fs::path out = work / "heroes.mcpack";
    // The order of this list sets the numbers in the pack: Knight becomes Skin1, Archer Skin2 and
    // Old Steve Skin3.
    const std::vector<std::string> ins = {Input("Knight.png", classic).string(), Input("Archer.png", slim).string(),
                                          Input("Old Steve.png", legacy).string()};
    const auto before = testkit::EntryNames(work.path());
    // In pack the output comes first, unlike the other writing verbs, because a variable number of
    // inputs follows it.
    std::vector<std::string> words = {"pack", out.string()};
    words.insert(words.end(), ins.begin(), ins.end());
    const Outcome o = RunSkin(words);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    auto after = testkit::EntryNames(work.path());
    after.erase(out.filename().string());
    EXPECT_EQ(after, before) << "files besides OUT were left behind";

    const auto files = testkit::ReadZipFiles(testkit::ReadBytes(out));
    ASSERT_TRUE(files);
    // at() throws when an entry is absent, which GoogleTest reports as a failure of this test.
    const nlohmann::json manifest = nlohmann::json::parse(testkit::AsText(files->at("manifest.json")));
    EXPECT_EQ(manifest["header"]["name"], "Dressloft");
    EXPECT_EQ(manifest["header"]["version"], nlohmann::json::array({1, 0, 1}));
    // The identifiers are checked for their form, not for a value.
    EXPECT_TRUE(skin::IsUuid(manifest["header"]["uuid"].get<std::string>()));
    EXPECT_TRUE(skin::IsUuid(manifest["modules"][0]["uuid"].get<std::string>()));
    const nlohmann::json skins = nlohmann::json::parse(testkit::AsText(files->at("skins.json")));
    // The whole array is compared, so an extra skin, another order or an added field would fail.
    // Archer gets the slim geometry from its pixels; the legacy skin gets the classic one.
    EXPECT_EQ(skins["skins"], nlohmann::json::parse(R"([
        {"localization_name": "Skin1", "geometry": "geometry.humanoid.custom", "texture": "Skin1.png", "type": "free"},
        {"localization_name": "Skin2", "geometry": "geometry.humanoid.customSlim", "texture": "Skin2.png",
         "type": "free"},
        {"localization_name": "Skin3", "geometry": "geometry.humanoid.custom", "texture": "Skin3.png", "type": "free"}
    ])"));
    // The file names, without their extension, appear here as the names shown to the user, while
    // the manifest entries use neutral keys. A space in a file name is kept as it is.
    EXPECT_EQ(testkit::AsText(files->at("texts/en_US.lang")),
              "skinpack.Dressloft=Dressloft\nskin.Dressloft.Skin1=Knight\nskin.Dressloft.Skin2=Archer\n"
              "skin.Dressloft.Skin3=Old Steve\n");
    // The pack holds the pictures as they were given: the third is expected at 64x32, so packing
    // does not convert a legacy skin.
    const PixelTexture* expected[] = {&classic, &slim, &legacy};
    for (int i = 0; i < 3; ++i) {
        const fs::path png = work / ("read" + std::to_string(i) + ".png");
        // The decoder takes a path, so each packed picture is first written out to the work
        // folder.
        ASSERT_TRUE(testkit::WriteBytes(png, files->at("Skin" + std::to_string(i + 1) + ".png")));
        const auto image = testkit::DecodePngFile(png);
        ASSERT_TRUE(image) << i;
        EXPECT_TRUE(SameImage(*image, *expected[i])) << i;
    }
    // Six entries: manifest.json, skins.json, texts/en_US.lang and the three pictures. Any other
    // entry would be a surplus file.
    EXPECT_EQ(files->size(), 6u);
}

TEST_P(SkinCommand, PackTakesTheArmModelAnOptionForces) {
    const struct {
        const char* option;
        const char* geometry;
        PixelTexture skin;
    } cases[] = {
        {"--slim", "geometry.humanoid.customSlim", TaggedTexture(64, 64, 4)},
        {"--classic", "geometry.humanoid.custom", SlimSkin(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const fs::path out = work / "forced.mcpack";
        const Outcome o = RunSkin({"pack", c.option, out.string(), Input("skin.png", c.skin).string()});
        ASSERT_EQ(o.status, 0) << o.err;
        const auto files = testkit::ReadZipFiles(testkit::ReadBytes(out));
        ASSERT_TRUE(files);
        EXPECT_EQ(nlohmann::json::parse(testkit::AsText(files->at("skins.json")))["skins"][0]["geometry"], c.geometry);
    }
}

INSTANTIATE_TEST_SUITE_P(Runners, SkinCommand, ::testing::Values(Runner::Program, Runner::InProcess),
                         [](const auto& info) { return RunnerName(info.param); });

// Runs without --assets and compares the result with the test assets' template. This makes sense
// for the program alone, since RunInProcess fills in that folder itself.
TEST(SkinCommandProgram, DefaultAssetsAreTheBuiltOnes) {
    TempDir work("dl-skincmd");
    const PixelTexture legacy = VariedSkin(64, 32, 9);
    const fs::path in = work / "legacy.png";
    const fs::path out = work / "out.png";
    ASSERT_TRUE(testkit::WritePngFile(in, legacy));
    const Outcome o = RunProgram({"convert", in.string(), out.string()}, {});
    ASSERT_EQ(o.status, 0) << o.err;
    auto image = testkit::DecodePngFile(out);
    ASSERT_TRUE(image.has_value());
    const PixelTexture shipped = ShippedTemplate();
    EXPECT_TRUE(SameImage(*image, ExpectedConversion(legacy, &shipped)));
}

// ---- Bad input ----

// Builds the files of a case in `dir` and returns the words after "skin".
struct BadCase {
    // Becomes part of the test's name, so it is limited to letters, digits and underscores and has
    // to be unique in the table.
    const char* name;
    // Called inside the test with that test's fresh folder, so building the table touches no files
    // and each runner gets its own copies.
    std::function<std::vector<std::string>(const fs::path& dir)> setup;
    const char* named;  // the file the message must name (relative to dir), or null
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. Without it, a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

std::string P(const fs::path& dir, const char* name) { return (dir / name).string(); }

void Skin(const fs::path& dir, const char* name, int w, int h) {
    testkit::WritePngFile(dir / name, VariedSkin(w, h, 10));
}

// A word equal to IN or OUT is replaced by a path in the test's folder; other words pass
// unchanged. The input is a valid 64x64 skin, so the fault in these cases lies in the words
// themselves.
std::vector<std::string> WithSkin(const fs::path& dir, std::vector<std::string> words) {
    Skin(dir, "in.png", 64, 64);
    for (auto& w : words) {
        if (w == "IN") w = P(dir, "in.png");
        if (w == "OUT") w = P(dir, "out.png");
    }
    return words;
}

BadCase MissingIn(const char* name, const char* verb) {
    return {name, [verb](const fs::path& d) {
                std::vector<std::string> w = {verb, P(d, "nope.png")};
                // info has no output word. Adding one would turn the case into a usage error, and
                // the missing input would not be what is tested.
                if (std::string(verb) != "info") w.push_back(P(d, "out.png"));
                return w;
            },
            "nope.png"};
}

// Takes a function instead of the bytes, so the content is made when the case runs.
BadCase BadBytes(const char* name, const char* verb, std::function<testkit::Bytes()> bytes) {
    return {name, [verb, bytes](const fs::path& d) {
                testkit::WriteBytes(d / "in.png", bytes());
                std::vector<std::string> w = {verb, P(d, "in.png")};
                if (std::string(verb) != "info") w.push_back(P(d, "out.png"));
                return w;
            },
            "in.png"};
}

// The input is a sound PNG that differs from an accepted one just in its size, and the message has
// to name that input.
BadCase WrongSize(const char* name, const char* verb, int w, int h) {
    return {name, [verb, w, h](const fs::path& d) {
                Skin(d, "in.png", w, h);
                return std::vector<std::string>{verb, P(d, "in.png"), P(d, "out.png")};
            },
            "in.png"};
}

// A blank image: quick to write and read at any size.
BadCase BlankOfSize(const char* name, const char* verb, int w, int h) {
    return {name, [verb, w, h](const fs::path& d) {
                testkit::WritePngFile(d / "in.png", PixelTexture(w, h));
                return std::vector<std::string>{verb, P(d, "in.png"), P(d, "out.png")};
            },
            "in.png"};
}

BadCase OutInMissingFolder(const char* name, const char* verb) {
    return {name, [verb](const fs::path& d) {
                Skin(d, "in.png", 64, 64);
                // The parent folder is deliberately not created. The test later checks that the
                // command did not create it either.
                return std::vector<std::string>{verb, P(d, "in.png"), P(d, "missing/out.png")};
            },
            "missing/out.png"};
}

BadCase OutIsFolder(const char* name, const char* verb) {
    return {name, [verb](const fs::path& d) {
                Skin(d, "in.png", 64, 64);
                // The folder takes the place of OUT. It is empty, and the test expects it to
                // remain an empty folder.
                fs::create_directory(d / "out.png");
                return std::vector<std::string>{verb, P(d, "in.png"), P(d, "out.png")};
            },
            "out.png"};
}

BadCase Usage(const char* name, std::vector<std::string> words) {
    // No file is named for these cases: the message is about the words, so the test checks its
    // form but not for a path.
    return {name, [words](const fs::path& d) { return WithSkin(d, words); }, nullptr};
}

testkit::Bytes ValidPng() { return testkit::EncodeRgbaPng(VariedSkin(64, 64, 11)); }

// Most rows come from the helpers above; the rows written out in full need a setup or a word order
// that no helper offers.
const BadCase kBadCases[] = {
    MissingIn("convert_missing_in", "convert"),
    MissingIn("flatten_missing_in", "flatten"),
    MissingIn("face_missing_in", "face"),
    MissingIn("info_missing_in", "info"),
    {"convert_in_is_folder",
     [](const fs::path& d) {
         fs::create_directory(d / "skins");
         return std::vector<std::string>{"convert", P(d, "skins"), P(d, "out.png")};
     },
     "skins"},
    {"info_in_is_folder",
     [](const fs::path& d) {
         fs::create_directory(d / "skins");
         return std::vector<std::string>{"info", P(d, "skins")};
     },
     "skins"},
    BadBytes("convert_not_png", "convert", [] {
        const std::string text = "a note, not an image\n";
        return testkit::Bytes(text.begin(), text.end());
    }),
    BadBytes("flatten_not_png", "flatten", [] { return testkit::Bytes(64, 0x42); }),
    BadBytes("face_empty_file", "face", [] { return testkit::Bytes{}; }),
    BadBytes("convert_truncated_png", "convert", [] {
        testkit::Bytes b = ValidPng();
        b.resize(b.size() / 2);
        return b;
    }),
    BadBytes("flatten_truncated_png", "flatten", [] {
        testkit::Bytes b = ValidPng();
        // The PNG end chunk is 12 bytes: length, type and checksum at 4 bytes each, with no data.
        // All pixel data is still there, yet the file has to be refused.
        b.resize(b.size() - 12);  // without its end chunk
        return b;
    }),
    BadBytes("face_truncated_png", "face", [] {
        testkit::Bytes b = ValidPng();
        // The signature takes 8 bytes and the header chunk 25, together 33. At 40 bytes the size
        // is still readable, but the file breaks off inside the head of the next chunk.
        b.resize(40);
        return b;
    }),
    BadBytes("info_truncated_png", "info", [] {
        testkit::Bytes b = ValidPng();
        // The picture's size lies in the first 33 bytes and is intact, so this shows that info
        // does not answer from the header alone.
        b.resize(b.size() / 2);
        return b;
    }),
    WrongSize("convert_32x32", "convert", 32, 32),
    WrongSize("convert_64x48", "convert", 64, 48),
    WrongSize("convert_128x64", "convert", 128, 64),
    WrongSize("convert_32x64", "convert", 32, 64),
    WrongSize("convert_64x128", "convert", 64, 128),
    WrongSize("flatten_64x32", "flatten", 64, 32),
    WrongSize("flatten_32x32", "flatten", 32, 32),
    WrongSize("flatten_128x128", "flatten", 128, 128),
    WrongSize("face_8x8", "face", 8, 8),
    WrongSize("face_32x32", "face", 32, 32),
    WrongSize("face_65x64", "face", 65, 64),
    WrongSize("face_64x33", "face", 64, 33),
    WrongSize("face_128x128", "face", 128, 128),
    WrongSize("face_16x64", "face", 16, 64),
    BlankOfSize("face_4096x4096", "face", 4096, 4096),
    OutInMissingFolder("convert_out_in_missing_folder", "convert"),
    OutInMissingFolder("flatten_out_in_missing_folder", "flatten"),
    OutInMissingFolder("face_out_in_missing_folder", "face"),
    OutIsFolder("convert_out_is_folder", "convert"),
    OutIsFolder("flatten_out_is_folder", "flatten"),
    OutIsFolder("face_out_is_folder", "face"),
    Usage("no_words", {}),
    Usage("convert_alone", {"convert"}),
    Usage("convert_without_out", {"convert", "IN"}),
    Usage("convert_extra_word", {"convert", "IN", "OUT", "extra"}),
    Usage("flatten_without_out", {"flatten", "IN"}),
    Usage("face_two_outs", {"face", "IN", "OUT", "OUT"}),
    Usage("info_alone", {"info"}),
    Usage("info_with_out", {"info", "IN", "OUT"}),
    Usage("unknown_verb", {"resize", "IN", "OUT"}),
    Usage("pack_alone", {"pack"}),
    Usage("pack_without_in", {"pack", "OUT"}),
    Usage("pack_slim_without_in", {"pack", "--slim", "OUT"}),
    {"pack_missing_in",
     [](const fs::path& d) { return std::vector<std::string>{"pack", P(d, "out.mcpack"), P(d, "nope.png")}; },
     "nope.png"},
    {"pack_second_in_missing",
     [](const fs::path& d) {
         Skin(d, "in.png", 64, 64);
         // The first input is good, so the message has to name the second one. A pack begun with
         // the first must not be left behind.
         return std::vector<std::string>{"pack", P(d, "out.mcpack"), P(d, "in.png"), P(d, "nope.png")};
     },
     "nope.png"},
    {"pack_in_not_png",
     [](const fs::path& d) {
         testkit::WriteBytes(d / "in.png", testkit::Bytes(64, 0x42));
         return std::vector<std::string>{"pack", P(d, "out.mcpack"), P(d, "in.png")};
     },
     "in.png"},
    {"pack_in_32x32",
     [](const fs::path& d) {
         Skin(d, "in.png", 32, 32);
         return std::vector<std::string>{"pack", P(d, "out.mcpack"), P(d, "in.png")};
     },
     "in.png"},
    {"pack_slim_legacy",
     [](const fs::path& d) {
         // A legacy skin is accepted by a plain pack, as the pack test above shows; it is the
         // forced slim model that makes this one an error.
         Skin(d, "legacy.png", 64, 32);
         return std::vector<std::string>{"pack", "--slim", P(d, "out.mcpack"), P(d, "legacy.png")};
     },
     "legacy.png"},
    {"pack_101_skins",
     [](const fs::path& d) {
         Skin(d, "in.png", 64, 64);
         std::vector<std::string> words = {"pack", P(d, "out.mcpack")};
         // The same path is repeated, so one file on disk is enough. No single input is at fault
         // here, and the message names the pack instead.
         words.insert(words.end(), 101, P(d, "in.png"));
         return words;
     },
     "out.mcpack"},
    {"pack_out_in_missing_folder",
     [](const fs::path& d) {
         Skin(d, "in.png", 64, 64);
         return std::vector<std::string>{"pack", P(d, "missing/out.mcpack"), P(d, "in.png")};
     },
     "missing/out.mcpack"},
    {"pack_out_is_folder",
     [](const fs::path& d) {
         Skin(d, "in.png", 64, 64);
         // The folder is called out.png, not out.mcpack, so that the folder checks in the shared
         // test body apply to this case as well.
         fs::create_directory(d / "out.png");
         return std::vector<std::string>{"pack", P(d, "out.png"), P(d, "in.png")};
     },
     "out.png"},
};

class SkinCommandBadInput
    : public ::testing::TestWithParam<std::tuple<Runner, BadCase>> {};

TEST_P(SkinCommandBadInput, ExitsWith2OneLineAndNoOutput) {
    const auto& [runner, c] = GetParam();
    TempDir work("dl-skincmd-bad");
    const std::vector<std::string> words = c.setup(work.path());
    // Listed after the setup, so the files and folders it made count as present before the run.
    const auto before = testkit::EntryNames(work.path());
    // Has to be asked before the run: afterwards it would no longer show whether the folder came
    // from the setup.
    const bool outWasFolder = fs::is_directory(work / "out.png");

    const Outcome o = RunSkin(runner, words);

    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    // Fatal, because back() on an empty string below would be undefined.
    ASSERT_FALSE(o.err.empty());
    // One newline in all, together with a newline as the last character, means the message is
    // exactly one finished line.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(o.err.back(), '\n') << o.err;
    if (c.named) {
        // The full path is looked for, in the form it was passed to the command, not just the bare
        // file name.
        const std::string file = (work / c.named).string();
        EXPECT_NE(o.err.find(file), std::string::npos) << "does not name " << file << ": " << o.err;
    }
    EXPECT_EQ(testkit::EntryNames(work.path()), before) << "files were left behind";
    if (outWasFolder) {
        EXPECT_TRUE(fs::is_directory(work / "out.png"));
        EXPECT_TRUE(testkit::EntryNames(work / "out.png").empty());
    } else {
        // Covers the png outputs by name. A pack left at out.mcpack would be caught by the
        // comparison of the listings above.
        EXPECT_FALSE(fs::exists(work / "out.png"));
    }
    EXPECT_FALSE(fs::exists(work / "missing"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinCommandBadInput,
    ::testing::Combine(::testing::Values(Runner::Program, Runner::InProcess),
                       ::testing::ValuesIn(kBadCases)),
    [](const auto& info) {
        // Gives names such as Program_convert_missing_in, so one case can be picked with a filter
        // for one runner. The runner's prefix keeps the two runs of a case apart.
        return RunnerName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

TEST(SkinCommandKeepsOutput, FailedRunLeavesAnExistingOutputAsItWas) {
    const struct {
        const char* name;
        std::vector<std::string> words;
    } cases[] = {
        {"missing IN", {"convert", "NOPE", "OUT"}},
        {"flatten of a legacy skin", {"flatten", "LEGACY", "OUT"}},
        {"convert of a 32x32 image", {"convert", "SQUARE", "OUT"}},
        {"truncated PNG", {"face", "CUT", "OUT"}},
    };
    for (Runner runner : {Runner::Program, Runner::InProcess}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(RunnerName(runner) + ": " + c.name);
            // A new folder for each runner and case, so an output damaged by one run cannot affect
            // the next. All the inputs are written each time, whichever one the case uses.
            TempDir work("dl-skincmd-keep");
            const std::string kept = "earlier output";
            testkit::WriteTextFile(work / "out.png", kept);
            Skin(work.path(), "legacy.png", 64, 32);
            Skin(work.path(), "square.png", 32, 32);
            testkit::Bytes cut = ValidPng();
            cut.resize(cut.size() / 3);
            testkit::WriteBytes(work / "cut.png", cut);
            // The words are copied because the table is shared by both runners, and the
            // placeholders stand for paths that differ on each pass.
            std::vector<std::string> words = c.words;
            for (auto& w : words) {
                if (w == "NOPE") w = (work / "nope.png").string();
                if (w == "LEGACY") w = (work / "legacy.png").string();
                if (w == "SQUARE") w = (work / "square.png").string();
                if (w == "CUT") w = (work / "cut.png").string();
                if (w == "OUT") w = (work / "out.png").string();
            }
            const auto before = testkit::EntryNames(work.path());
            const Outcome o = RunSkin(runner, words);
            EXPECT_EQ(o.status, 2);
            // The earlier content has to be unchanged, which rules out opening OUT for writing
            // before the input has been read and accepted. The listing below adds that no other
            // file appears.
            EXPECT_EQ(ReadText(work / "out.png"), kept);
            EXPECT_EQ(testkit::EntryNames(work.path()), before);
        }
    }
}

}  // namespace
}  // namespace dl
