// Skin packs: the files built from a description, the folder written over an
// old one (and over what a cut-off write left), the zip read back with
// libzip, and the UUIDs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "skin/SkinPack.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SkinPackFiles.h"
#include "tests/support/TempDir.h"

namespace dl::skin {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using testkit::AsText;
using testkit::Bytes;
using testkit::FileSet;

// The two ids differ, so a manifest with header and module swapped would not match.
constexpr const char* kHeader = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kModule = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// Bytes that stand for a skin's PNG; the pack copies them as they are.
Bytes FakePng(std::uint8_t tag, std::size_t size = 300) {
    Bytes b(size);
    // The cast wraps at 256: tag 1 gives 1, 8, 15 and so on, and byte 37 is 260 - 256 = 4. Two
    // different tags differ at every position, so mixed-up files show.
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(tag + i * 7);
    return b;
}

// One skin of each arm model, so both geometries turn up in the skin list. Keys and display names
// differ on purpose (Skin41 and HERO 42), which shows which of the two lands where.
SkinPackDesc TwoSkins(int version = 3) {
    return {"Dressloft", kHeader, kModule, version,
            {{"Skin41", "HERO 42", FakePng(1), ArmModel::Classic}, {"Skin7", "HERO 8", FakePng(2), ArmModel::Slim}}};
}

// Keyed by path, so the order of the files is lost and a repeated path would keep its last bytes.
// Tests that care about the order compare the vector itself.
FileSet AsSet(const std::vector<PackFile>& files) {
    FileSet set;
    for (const PackFile& f : files) set[f.path] = f.bytes;
    return set;
}

// On an error the test is marked failed and goes on with an empty list, so later checks in the
// same test may fail as a consequence.
std::vector<PackFile> Built(const SkinPackDesc& desc) {
    auto files = BuildSkinPack(desc);
    if (!files) {
        ADD_FAILURE() << files.error().message;
        return {};
    }
    return files.value();
}

// ---- Building the files ----

TEST(SkinPackFiles, HoldTheManifestTheSkinListTheNamesAndThePngs) {
    const std::vector<PackFile> files = Built(TwoSkins());
    std::vector<std::string> paths;
    for (const PackFile& f : files) paths.push_back(f.path);
    // The order is part of the contract: the three text files first, then the PNGs in the order of
    // the description.
    EXPECT_EQ(paths, (std::vector<std::string>{"manifest.json", "skins.json", "texts/en_US.lang", "Skin41.png",
                                               "Skin7.png"}));
    const FileSet set = AsSet(files);

    // Compared as parsed JSON, so spacing and the order of keys do not matter. The description's
    // version 3 is the last number of [1, 0, 3] in both places.
    const json manifest = json::parse(AsText(set.at("manifest.json")));
    EXPECT_EQ(manifest, json::parse(R"({
        "format_version": 1,
        "header": {"name": "Dressloft", "uuid": "0f8fad5b-d9cb-469f-a165-70867728950e", "version": [1, 0, 3]},
        "modules": [{"type": "skin_pack", "uuid": "7c9e6679-7425-40de-944b-e07fc1f90ae7", "version": [1, 0, 3]}]
    })"));
    const json skins = json::parse(AsText(set.at("skins.json")));
    // The skin list carries the keys. The names players read appear in the language file alone,
    // looked up through those keys.
    EXPECT_EQ(skins, json::parse(R"({
        "serialize_name": "Dressloft",
        "localization_name": "Dressloft",
        "skins": [
            {"localization_name": "Skin41", "geometry": "geometry.humanoid.custom", "texture": "Skin41.png",
             "type": "free"},
            {"localization_name": "Skin7", "geometry": "geometry.humanoid.customSlim", "texture": "Skin7.png",
             "type": "free"}
        ]
    })"));
    // Compared as exact text, since here the line order and the closing line break count. A skin's
    // line is built from the pack's name and the skin's key: skin.Dressloft.Skin41.
    EXPECT_EQ(AsText(set.at("texts/en_US.lang")),
              "skinpack.Dressloft=Dressloft\n"
              "skin.Dressloft.Skin41=HERO 42\n"
              "skin.Dressloft.Skin7=HERO 8\n");
    EXPECT_EQ(set.at("Skin41.png"), FakePng(1));
    EXPECT_EQ(set.at("Skin7.png"), FakePng(2));
}

TEST(SkinPackFiles, AFullPackIsBuilt) {
    SkinPackDesc desc = TwoSkins();
    desc.skins.clear();
    for (int i = 0; i < SKIN_PACK_CAPACITY; ++i) {
        desc.skins.push_back({"Skin" + std::to_string(i), "HERO " + std::to_string(i + 1), FakePng(3, 8),
                              ArmModel::Classic});
    }
    // The manifest, the skin list and the language file, plus one PNG for each skin.
    EXPECT_EQ(Built(desc).size(), 3u + SKIN_PACK_CAPACITY);
}

// Each case starts from a valid description and breaks one rule, so the error can only come from
// that rule. A line break in a display name matters because names are written one to a line in the
// language file, where the rest would read as an entry of its own.
TEST(SkinPackFiles, ADescriptionBreakingARuleIsAnErrorNamingIt) {
    const struct {
        const char* what;
        std::function<void(SkinPackDesc&)> spoil;
        // Text the error message must contain: the field at fault, the limit, or the key of the
        // offending skin.
        const char* named;
    } cases[] = {
        {"empty name", [](SkinPackDesc& d) { d.name = ""; }, "pack name"},
        {"name with a space", [](SkinPackDesc& d) { d.name = "Dress loft"; }, "pack name"},
        {"name with a dot", [](SkinPackDesc& d) { d.name = "Dress.loft"; }, "pack name"},
        {"header uuid", [](SkinPackDesc& d) { d.headerUuid = "not-a-uuid"; }, "header uuid"},
        {"module uuid cut short", [](SkinPackDesc& d) { d.moduleUuid.pop_back(); }, "module uuid"},
        {"negative version", [](SkinPackDesc& d) { d.version = -1; }, "version"},
        {"no skins", [](SkinPackDesc& d) { d.skins.clear(); }, "skin"},
        {"one skin too many",
         [](SkinPackDesc& d) {
             d.skins.clear();
             // The <= makes one skin more than the capacity. The keys S0, S1 and so on stay
             // distinct, so the count is the only rule broken.
             for (int i = 0; i <= SKIN_PACK_CAPACITY; ++i) {
                 d.skins.push_back({"S" + std::to_string(i), "S", FakePng(0, 4), ArmModel::Classic});
             }
         },
         "at most 100"},
        {"a key twice", [](SkinPackDesc& d) { d.skins[1].key = d.skins[0].key; }, "Skin41"},
        {"a key with a slash", [](SkinPackDesc& d) { d.skins[1].key = "../x"; }, "../x"},
        {"an empty key", [](SkinPackDesc& d) { d.skins[0].key = ""; }, "skin key"},
        {"a name with a line break", [](SkinPackDesc& d) { d.skins[1].displayName = "HERO\nskin.x.y=z"; }, "Skin7"},
        {"an empty name", [](SkinPackDesc& d) { d.skins[0].displayName = ""; }, "Skin41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkinPackDesc desc = TwoSkins();
        c.spoil(desc);
        auto files = BuildSkinPack(desc);
        ASSERT_FALSE(files);
        EXPECT_NE(files.error().message.find(c.named), std::string::npos) << files.error().message;
    }
}

// ---- The folder ----

class SkinPackFolder : public ::testing::Test {
protected:
    // A level of its own below the temporary folder, so that listing it shows the pack and
    // whatever a write left beside it.
    fs::path parent() const { return dir_ / "skin_packs"; }
    fs::path folder() const { return parent() / "Dressloft"; }
    void WriteOld() {
        ASSERT_TRUE(WriteSkinPackFolder(folder(), old_));
        // Added after the write, under a name no built pack uses: a writer that merged the new
        // files into the old folder would leave it behind. The snapshot below is taken afterwards
        // and so includes it.
        testkit::WriteTextFile(folder() / "Skin99.png", "a file of the old pack alone");
        oldFiles_ = testkit::ReadFolderFiles(folder());
    }
    // A pack of one skin whose PNG is far larger than the file size limit.
    static std::vector<PackFile> Large() {
        SkinPackDesc desc = TwoSkins(9);
        // Just this PNG exceeds the 4096 bytes the tests allow. The other files of the pack fit,
        // so the write breaks at one file of several.
        desc.skins[0].png = FakePng(4, 100000);
        return Built(desc);
    }

    testkit::TempDir dir_{"dl-skinpack"};
    // The versions tell the packs apart on disk: 1 is the old one, 2 the new, 7 one left by a
    // cut-off write and 9 the one too large to write.
    std::vector<PackFile> old_ = Built(TwoSkins(1));
    std::vector<PackFile> new_ = Built(TwoSkins(2));
    FileSet oldFiles_;
};

TEST_F(SkinPackFolder, ANewPackMakesItsFoldersAndLeavesNothingBeside) {
    ASSERT_TRUE(WriteSkinPackFolder(folder(), new_));
    // The listing below must hold the pack's name alone, which also rules out a leftover .new or
    // .old folder.
    EXPECT_EQ(testkit::ReadFolderFiles(folder()), AsSet(new_));
    EXPECT_EQ(testkit::EntryNames(parent()), std::set<std::string>{"Dressloft"});
}

TEST_F(SkinPackFolder, ReplacesTheOldPackWhole) {
    WriteOld();
    ASSERT_TRUE(WriteSkinPackFolder(folder(), new_));
    EXPECT_EQ(testkit::ReadFolderFiles(folder()), AsSet(new_)) << "the old pack's own file went with it";
    EXPECT_EQ(testkit::EntryNames(parent()), std::set<std::string>{"Dressloft"});
}

TEST_F(SkinPackFolder, AWriteFailingPartWayLeavesTheOldPackAndNothingBeside) {
    WriteOld();
    // Declared outside the block so that the limit is lifted again before the result and the
    // folders are looked at.
    Status written;
    {
        testkit::ScopedFileSizeLimit limit(4096);
        // If the limit could not be set, the large pack would be written and the test would fail
        // for the wrong reason.
        ASSERT_TRUE(limit.ok());
        written = WriteSkinPackFolder(folder(), Large());
    }
    ASSERT_FALSE(written);
    // The limit makes the system refuse the write with EFBIG, which the writer is expected to
    // report as a lack of space.
    EXPECT_EQ(written.error().cause, ErrorCause::NoSpace) << written.error().message;
    EXPECT_EQ(testkit::ReadFolderFiles(folder()), oldFiles_);
    EXPECT_EQ(testkit::EntryNames(parent()), std::set<std::string>{"Dressloft"});
}

// What a write that was killed leaves, at each of its steps.
enum class CutOff { WhileWritingNew, BetweenTheRenames, BeforeTheOldWentAway };

void LeaveCutOffWrite(CutOff step, const fs::path& folder, const std::vector<PackFile>& next) {
    // += appends to the name itself, giving Dressloft.new beside Dressloft, where / would give a
    // path inside the folder. The suffixes have to match the ones the writer uses, or it would not
    // find these folders.
    fs::path staging = folder, retired = folder;
    staging += ".new";
    retired += ".old";
    // A whole pack written elsewhere, then moved to `path`.
    auto place = [&](const fs::path& path) {
        // Outside the folder of packs, so building it leaves no extra entry there, yet under the
        // same temporary folder, so a rename can move it.
        const fs::path made = folder.parent_path().parent_path() / "made" / "Dressloft";
        ASSERT_TRUE(WriteSkinPackFolder(made, next));
        fs::rename(made, path);
    };
    switch (step) {
        case CutOff::WhileWritingNew:
            // The new folder has a manifest broken off in the middle and no skins, while the old
            // pack is still in place.
            fs::create_directories(staging / "texts");
            testkit::WriteTextFile(staging / "manifest.json", "{\"form");
            break;
        case CutOff::BetweenTheRenames:
            // The new pack is complete under .new and the old one is under .old, so nothing
            // carries the pack's own name.
            place(staging);
            fs::rename(folder, retired);
            break;
        case CutOff::BeforeTheOldWentAway:
            // The old pack must move away first, because a rename onto a folder that is not empty
            // fails.
            fs::rename(folder, retired);
            place(folder);
            break;
    }
}

TEST_F(SkinPackFolder, TheNextWriteClearsWhatACutOffWriteLeft) {
    const struct {
        const char* what;
        CutOff step;
    } cases[] = {
        {"while writing the new folder", CutOff::WhileWritingNew},
        {"between the renames", CutOff::BetweenTheRenames},
        {"before the old pack went away", CutOff::BeforeTheOldWentAway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so each must begin without the folders of the one before.
        fs::remove_all(parent());
        WriteOld();
        LeaveCutOffWrite(c.step, folder(), Built(TwoSkins(7)));
        // Proves that there is something to clear: each step leaves two entries, for example
        // Dressloft and Dressloft.new after the first.
        ASSERT_GT(testkit::EntryNames(parent()).size(), 1u);
        ASSERT_TRUE(WriteSkinPackFolder(folder(), new_));
        EXPECT_EQ(testkit::ReadFolderFiles(folder()), AsSet(new_));
        EXPECT_EQ(testkit::EntryNames(parent()), std::set<std::string>{"Dressloft"});
    }
}

TEST_F(SkinPackFolder, APackSetAsideByACutOffWriteComesBackWhenTheNextOneFails) {
    WriteOld();
    LeaveCutOffWrite(CutOff::BetweenTheRenames, folder(), Built(TwoSkins(7)));
    // The old pack now exists only under .old, so the failing write below has to bring it back and
    // not merely leave it alone.
    ASSERT_FALSE(fs::exists(folder()));
    {
        testkit::ScopedFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        ASSERT_FALSE(WriteSkinPackFolder(folder(), Large()));
    }
    // The old files, not those of the complete version 7 pack that was waiting under .new.
    EXPECT_EQ(testkit::ReadFolderFiles(folder()), oldFiles_);
    EXPECT_EQ(testkit::EntryNames(parent()), std::set<std::string>{"Dressloft"});
}

TEST_F(SkinPackFolder, AReadOnlyPackOrParentIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through any folder's permissions";
    const struct {
        const char* what;
        bool parentReadOnly;
    } cases[] = {{"the pack folder", false}, {"the folder of packs", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(parent());
        WriteOld();
        const fs::path locked = c.parentReadOnly ? parent() : folder();
        // Reading and entering stay allowed, but no entry in the folder can be created, renamed or
        // removed. With just the pack folder locked, its parent would still permit renaming it,
        // and the write must be refused all the same.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        const Status written = WriteSkinPackFolder(folder(), new_);
        // Restored before the first check: a failed ASSERT returns at once and would leave a
        // locked folder that cannot be cleared.
        fs::permissions(locked, fs::perms::owner_all);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().cause, ErrorCause::ReadOnly) << written.error().message;
        EXPECT_EQ(testkit::ReadFolderFiles(folder()), oldFiles_);
        EXPECT_EQ(testkit::EntryNames(parent()), std::set<std::string>{"Dressloft"});
    }
}

// ---- The zip ----

TEST(SkinPackZip, LibzipReadsBackTheSameFiles) {
    const std::vector<PackFile> files = Built(TwoSkins());
    auto zip = ZipSkinPack(files);
    ASSERT_TRUE(zip) << zip.error().message;
    const auto read = testkit::ReadZipFiles(zip.value());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, AsSet(files));
}

// ---- UUIDs ----

TEST(SkinPackUuid, NewOnesAreVersion4InTextFormAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string uuid = NewUuid();
        // Must come first and be fatal, as it guarantees the length that the indexes below rely
        // on.
        ASSERT_TRUE(IsUuid(uuid)) << uuid;
        // The groups have 8, 4, 4, 4 and 12 digits, so the third starts at 8 + 1 + 4 + 1 = 14 and
        // holds the version. The fourth starts at 19, where the variant bits 10 allow 8, 9, a or
        // b.
        EXPECT_EQ(uuid[14], '4') << uuid;
        EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos) << uuid;
        EXPECT_EQ(uuid.find_first_of("ABCDEF"), std::string::npos) << uuid;
        seen.insert(uuid);
    }
    // The set drops repeats, so a smaller size would mean that some id came up twice.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(SkinPackUuid, IsUuidTakesTheTextFormOnly) {
    // IsUuid judges the shape, not the version, so it takes more than NewUuid makes. The misplaced
    // hyphen and the letter g keep the full 36 characters, so a check of the length alone would
    // let them through.
    const struct {
        const char* text;
        bool uuid;
    } cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"0F8FAD5B-D9CB-169F-0165-70867728950E", true},  // any version, either case
        {"0f8fad5b-d9cb-469f-a165-70867728950", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
        {"0f8fad5bd-9cb-469f-a165-70867728950e", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950g", false},
        {"{0f8fad5b-d9cb-469f-a165-70867728950}", false},
        {"0f8fad5bd9cb469fa16570867728950e", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUuid(c.text), c.uuid) << c.text;
}

}  // namespace
}  // namespace dl::skin
