// "Add to Minecraft" on the save panel: the player's skin pack written as a
// folder beside the Minecraft folder and as a .mcpack into the gallery, its
// list, uuids and version kept in the settings across restarts, and what
// each refusal and failure leaves behind; and the two Minecraft exports
// where the game's folder is out of reach, which hand over the .mcpack
// alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "main/SkinExport.h"
#include "platform/SceneObject.h"
#include "skin/SkinLayout.h"
#include "skin/SkinPack.h"
#include "tests/main/main_helpers.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PngFiles.h"
#include "tests/support/SkinPackFiles.h"

namespace dl::maintest {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using testkit::AsText;
using testkit::FileSet;

// Presses the save panel's Minecraft buttons and reads back what the export left in three places:
// the folders under the storage root, the package handed to the test gallery, and the pack's state
// in the settings. That state carries the pack from one add to the next and across restarts, so
// cases compare it before and after a press. Helpers open a skin, empty the sound record and press
// the button, after which the alert and clips tell success from refusal. With the config set to
// download, the package alone is handed over and no folder is written.
fs::path GameFolder(testkit::TestEngine& t) { return t.storageRoot() / "games/com.mojang/minecraftpe"; }
fs::path PacksFolder(testkit::TestEngine& t) { return t.storageRoot() / "games/com.mojang/skin_packs"; }
fs::path PackFolder(testkit::TestEngine& t) { return PacksFolder(t) / "Dressloft"; }

// Creates the game's own folder but not skin_packs beside it, so a case can tell whether the
// export created that one.
void WithGame(testkit::TestEngine& t) { fs::create_directories(GameFolder(t)); }

constexpr const char* kAddButton = "ButtonAddToMinecraftPressed";
constexpr const char* kMinecraftPeButton = "ButtonSaveMCPEPressed";

// Opens the skin view on `id`, the save panel, and presses `button`; the
// sounds before the press are dropped.
void ExportWith(testkit::TestEngine& t, int id, const char* button) {
    // The view has to show the skin before the save panel opens. The sounds are dropped last, so
    // that the clips a caller takes begin with the click of `button`.
    Manager(t).ShowSkin(id);
    t.Press("ButtonSavePressed");
    t.TakeSounds();
    t.Press(button);
}

void AddToMinecraft(testkit::TestEngine& t, int id) { ExportWith(t, id, kAddButton); }

// The same for a skin file at `file`, opened as the command line or a drop
// opens it.
void AddFileToMinecraft(testkit::TestEngine& t, const fs::path& file) {
    Manager(t).ShowSkinFile(file.string());
    t.Press("ButtonSavePressed");
    t.TakeSounds();
    t.Press(kAddButton);
}

// A missing file is recorded as a test failure and gives null JSON. Text that does not parse gives
// a discarded value instead of an exception, because the last argument turns exceptions off.
json ReadJson(const FileSet& files, const std::string& path) {
    if (!files.count(path)) {
        ADD_FAILURE() << "no " << path;
        return {};
    }
    return json::parse(AsText(files.at(path)), nullptr, false);
}

// Works out the expected geometry from the skin's own pixels, so the tests need no table of which
// catalogue skin has which arms.
std::string Geometry(int id) {
    return skin::GeometryName(skin::ArmModelOf(testkit::CatalogueSkin(id)));
}

// The stored pack state, as the next start reads it.
struct PackState {
    // `ids` is the comma-separated list in the order the skins were added, such as "41,12,7".
    std::string ids, uuid, moduleUuid;
    int version = 0;
    // Compares all four members, so one EXPECT_EQ covers the list, both uuids and the version.
    bool operator==(const PackState&) const = default;
};

PackState StoredPack(testkit::TestEngine& t) {
    SettingsStore& s = t.settings();
    // The fallbacks equal PackState's own defaults, so settings without any pack entry compare
    // equal to PackState{}.
    return {s.GetString(SkinExport::KEY_PACK_IDS, ""), s.GetString(SkinExport::KEY_PACK_UUID, ""),
            s.GetString(SkinExport::KEY_PACK_MODULE_UUID, ""), s.GetInt(SkinExport::KEY_PACK_VERSION, 0)};
}

// The clips must be exactly the button's click and then the success sound, so this has to follow a
// helper that emptied the record just before the press.
void ExpectSaved(testkit::TestEngine& t) {
    const Alert a = ShownAlert(t);
    EXPECT_TRUE(a.shown && a.success);
    EXPECT_EQ(a.title, "Skin Saved.");
    EXPECT_EQ(a.detail, "Please Restart Minecraft.");
    EXPECT_EQ(t.TakeClips(), (std::vector<std::string>{"Sounds/Click", "Sounds/Success"}));
}

// The click is still heard, but nothing after it: a refusal has no sound of its own.
void ExpectRefused(testkit::TestEngine& t, const char* detail) {
    const Alert a = ShownAlert(t);
    EXPECT_TRUE(a.shown);
    EXPECT_FALSE(a.success);
    EXPECT_EQ(a.title, "Can't Save skin!");
    EXPECT_EQ(a.detail, detail);
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"});
}

// `to` is left out: IdRange(0, 3) gives "0,1,2", and IdRange(0, 99) gives 99 ids.
std::string IdRange(int from, int to) {
    std::string ids;
    for (int i = from; i < to; ++i) ids += (i > from ? "," : "") + std::to_string(i);
    return ids;
}

TEST(SkinPackExport, WritesThePackFolderAndTheSameFilesAsAMcpack) {
    testkit::TestEngine t(MainDesc());
    WithGame(t);
    for (const int id : {41, 3}) {  // 3 is a legacy 64x32 skin
        AddToMinecraft(t, id);
        ExpectSaved(t);
        EXPECT_FALSE(t.object(kPanelSave).activeSelf());
        CloseAlert(t);
    }
    const FileSet files = testkit::ReadFolderFiles(PackFolder(t));
    // Looks at the parent folder, where a temporary or set-aside copy of the pack would be left
    // behind.
    EXPECT_EQ(testkit::EntryNames(PacksFolder(t)), std::set<std::string>{"Dressloft"}) << "nothing beside it";

    const json manifest = ReadJson(files, "manifest.json");
    EXPECT_EQ(manifest["format_version"], 1);
    EXPECT_EQ(manifest["header"]["name"], "Dressloft");
    // The last number rises with each add, so two adds give 1.0.2. The module's version has to
    // match the header's.
    EXPECT_EQ(manifest["header"]["version"], json::array({1, 0, 2}));
    ASSERT_EQ(manifest["modules"].size(), 1u);
    EXPECT_EQ(manifest["modules"][0]["type"], "skin_pack");
    EXPECT_EQ(manifest["modules"][0]["version"], json::array({1, 0, 2}));
    const std::string uuid = manifest["header"]["uuid"], moduleUuid = manifest["modules"][0]["uuid"];
    EXPECT_TRUE(skin::IsUuid(uuid)) << uuid;
    EXPECT_TRUE(skin::IsUuid(moduleUuid)) << moduleUuid;
    EXPECT_NE(uuid, moduleUuid);

    const json skins = ReadJson(files, "skins.json");
    EXPECT_EQ(skins["serialize_name"], "Dressloft");
    EXPECT_EQ(skins["localization_name"], "Dressloft");
    // The entries keep the order of adding, 41 before 3, although 3 is the lower id.
    EXPECT_EQ(skins["skins"], json::parse(R"([
        {"localization_name": "Skin41", "geometry": ")" + Geometry(41) + R"(", "texture": "Skin41.png", "type": "free"},
        {"localization_name": "Skin3", "geometry": ")" + Geometry(3) + R"(", "texture": "Skin3.png", "type": "free"}
    ])"));
    // The names count from one while the keys use the id, so Skin41 reads HERO 42.
    EXPECT_EQ(AsText(files.at("texts/en_US.lang")),
              "skinpack.Dressloft=Dressloft\nskin.Dressloft.Skin41=HERO 42\nskin.Dressloft.Skin3=HERO 4\n")
        << "the names the skin view shows";
    for (const int id : {41, 3}) {
        const auto png = testkit::DecodePngFile(PackFolder(t) / ("Skin" + std::to_string(id) + ".png"));
        ASSERT_TRUE(png) << id;
        // The legacy skin goes into the pack at its own 64x32 size, not converted as the body
        // wears it.
        EXPECT_EQ(png->height(), id == 3 ? 32 : 64);
        EXPECT_EQ(png->pixels(), testkit::CatalogueSkin(id).pixels()) << id;
    }
    // The manifest, the skin list, the names and two PNGs.
    EXPECT_EQ(files.size(), 5u);

    // Each add hands over a whole package, so the last one holds both skins and must match the
    // folder file for file.
    ASSERT_EQ(t.gallery().savedFiles.size(), 2u);
    const testkit::FakeGallery::Saved& mcpack = t.gallery().savedFiles.back();
    EXPECT_EQ(mcpack.album, "Dressloft");
    EXPECT_EQ(mcpack.fileName, "Dressloft.mcpack");
    EXPECT_EQ(testkit::ReadZipFiles(mcpack.png), files);
    EXPECT_TRUE(t.gallery().saved.empty()) << "no picture";
    EXPECT_EQ(t.StoredInt(SkinExport::KEY_PACK_VERSION, 0), 2);
}

TEST(SkinPackExport, TheListAndUuidsOutliveARestartAndTheVersionRises) {
    testkit::TestEngine t(MainDesc());
    WithGame(t);
    AddToMinecraft(t, 41);
    const PackState first = StoredPack(t);
    EXPECT_EQ(first.ids, "41");
    EXPECT_EQ(first.version, 1);
    CloseAlert(t);

    AddToMinecraft(t, 12);
    const PackState second = StoredPack(t);
    EXPECT_EQ(second.uuid, first.uuid);
    EXPECT_EQ(second.moduleUuid, first.moduleUuid);

    // After the restart the list, the uuids and the version can only come from the stored
    // settings.
    t.Restart();
    AddToMinecraft(t, 7);
    ExpectSaved(t);
    const PackState third = StoredPack(t);
    // Three adds give version 3, and the skin added after the restart goes to the end of the list.
    EXPECT_EQ(third, (PackState{"41,12,7", first.uuid, first.moduleUuid, 3}));
    const FileSet files = testkit::ReadFolderFiles(PackFolder(t));
    const json manifest = ReadJson(files, "manifest.json");
    EXPECT_EQ(manifest["header"]["uuid"], first.uuid);
    EXPECT_EQ(manifest["modules"][0]["uuid"], first.moduleUuid);
    EXPECT_EQ(manifest["header"]["version"], json::array({1, 0, 3}));
    // Compares the whole set of PNG names, so a skin lost in the restart and a stray extra picture
    // would both fail.
    EXPECT_EQ(std::set<std::string>({"Skin41.png", "Skin12.png", "Skin7.png"}),
              [&] {
                  std::set<std::string> pngs;
                  for (const auto& [path, bytes] : files) {
                      if (path.ends_with(".png")) pngs.insert(path);
                  }
                  return pngs;
              }());
}

TEST(SkinPackExport, ASkinAlreadyInThePackWritesNothing) {
    testkit::TestEngine t(MainDesc());
    WithGame(t);
    AddToMinecraft(t, 41);
    CloseAlert(t);
    AddToMinecraft(t, 12);
    CloseAlert(t);
    const PackState before = StoredPack(t);
    const FileSet files = testkit::ReadFolderFiles(PackFolder(t));
    // Equal contents alone would not reveal a pack rewritten with the same bytes. A new folder put
    // in the old one's place would have another inode number, so that number is compared too.
    struct stat folder {};
    ASSERT_EQ(::stat(PackFolder(t).c_str(), &folder), 0);
    t.TakeSounds();

    AddToMinecraft(t, 41);
    const Alert a = ShownAlert(t);
    EXPECT_TRUE(a.shown && a.success);
    EXPECT_EQ(a.title, "Skin Saved.");
    EXPECT_EQ(a.detail, "Already in the pack.");
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"}) << "no success sound";
    EXPECT_EQ(StoredPack(t), before);
    EXPECT_EQ(testkit::ReadFolderFiles(PackFolder(t)), files);
    struct stat after {};
    ASSERT_EQ(::stat(PackFolder(t).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, folder.st_ino) << "the folder was written anew";
    // Both packages come from the first two adds; the repeated one hands over none.
    EXPECT_EQ(t.gallery().savedFiles.size(), 2u);
}

TEST(SkinPackExport, TheHundredthSkinFitsAndTheNextIsRefused) {
    // The settings start with the 99 ids 0 to 98, so skin 500 becomes the hundredth, at index 99,
    // and skin 501 would be one too many.
    testkit::TestEngine t(Settings(R"({"skin_pack_ids": ")" + IdRange(0, 99) + R"("})"));
    WithGame(t);
    AddToMinecraft(t, 500);
    ExpectSaved(t);
    const json skins = ReadJson(testkit::ReadFolderFiles(PackFolder(t)), "skins.json");
    ASSERT_EQ(skins["skins"].size(), 100u);
    EXPECT_EQ(skins["skins"][99]["texture"], "Skin500.png");

    CloseAlert(t);
    const PackState full = StoredPack(t);
    const FileSet files = testkit::ReadFolderFiles(PackFolder(t));
    AddToMinecraft(t, 501);
    ExpectRefused(t, "Pack is full.");
    // The refusal comes before a version is spent, unlike a write that fails, where the number
    // still rises.
    EXPECT_EQ(StoredPack(t), full);
    EXPECT_EQ(testkit::ReadFolderFiles(PackFolder(t)), files);
    EXPECT_EQ(t.gallery().savedFiles.size(), 1u);
}

// The pack before a failing write: skin 41 alone.
struct FailingWrite {
    // Sets up a good pack at version 1 and records it, so that a case only has to bring about its
    // fault, add skin 7 and call the checks.
    testkit::TestEngine t{MainDesc()};
    FileSet oldFiles;
    PackState oldState;
    FailingWrite() {
        WithGame(t);
        AddToMinecraft(t, 41);
        CloseAlert(t);
        oldFiles = testkit::ReadFolderFiles(PackFolder(t));
        oldState = StoredPack(t);
        // Cleared last, so that the path looked for in the log must come from the failing write
        // and not from the first add.
        t.ClearLog();
    }
    // After the failed add of skin 7: the old pack and nothing beside it,
    // the list without the skin, no .mcpack; the version was spent.
    void ExpectOldPackKept(const char* detail) {
        ExpectRefused(t, detail);
        EXPECT_EQ(testkit::ReadFolderFiles(PackFolder(t)), oldFiles);
        EXPECT_EQ(testkit::EntryNames(PacksFolder(t)), std::set<std::string>{"Dressloft"});
        // The first add took version 1 and the failed one used up 2, so the retry below gets 3 and
        // no number is given out twice.
        EXPECT_EQ(StoredPack(t), (PackState{"41", oldState.uuid, oldState.moduleUuid, 2}));
        // The one package is that of skin 41: when the folder can't be written, the gallery is
        // handed nothing.
        EXPECT_EQ(t.gallery().savedFiles.size(), 1u);
        EXPECT_TRUE(t.Logged("games/com.mojang/skin_packs/Dressloft")) << "the log names the path";
    }
    // Adding the skin again, the fault gone, writes the pack with it.
    void ExpectRetryWorks() {
        CloseAlert(t);
        AddToMinecraft(t, 7);
        ExpectSaved(t);
        EXPECT_EQ(StoredPack(t), (PackState{"41,7", oldState.uuid, oldState.moduleUuid, 3}));
        EXPECT_EQ(ReadJson(testkit::ReadFolderFiles(PackFolder(t)), "manifest.json")["header"]["version"],
                  json::array({1, 0, 3}));
    }
};

TEST(SkinPackExport, AFullDiskKeepsTheOldPack) {
    FailingWrite w;
    {
        // The limit covers the add alone. It starts after the first pack is written and ends with
        // the block, because the retry has to write files longer than 200 bytes again.
        testkit::ScopedFileSizeLimit limit(200);
        ASSERT_TRUE(limit.ok());
        AddToMinecraft(w.t, 7);
    }
    w.ExpectOldPackKept("Storage is full.");
    w.ExpectRetryWorks();
}

TEST(SkinPackExport, AReadOnlyPackFolderKeepsTheOldPack) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through any folder's permissions";
    FailingWrite w;
    // The folder can still be listed and entered, but nothing in it can be created, replaced or
    // removed.
    fs::permissions(PackFolder(w.t), fs::perms::owner_read | fs::perms::owner_exec);
    AddToMinecraft(w.t, 7);
    // Write access comes back before the checks, since the retry has to replace this pack.
    fs::permissions(PackFolder(w.t), fs::perms::owner_all);
    w.ExpectOldPackKept("Folder is read-only.");
    w.ExpectRetryWorks();
}

TEST(SkinPackExport, AFailedMcpackLeavesTheSkinOutOfTheList) {
    FailingWrite w;
    w.t.gallery().answer = "Pictures: No space left on device";
    AddToMinecraft(w.t, 7);
    // The user reads the general reason; the gallery's own words about space do not reach the
    // alert.
    ExpectRefused(w.t, "Write failed.");
    // Only the stored state is compared here, not the folder. The version is spent, yet skin 7
    // stays off the list, so adding it again counts as a new add and not as a repeat.
    EXPECT_EQ(StoredPack(w.t), (PackState{"41", w.oldState.uuid, w.oldState.moduleUuid, 2}));
    w.t.gallery().answer = std::string();
    w.ExpectRetryWorks();
}

TEST(SkinPackExport, WithoutTheGameFolderNothingIsWritten) {
    testkit::TestEngine t(MainDesc());
    AddToMinecraft(t, 41);
    ExpectRefused(t, "Can't find MCPE Folder.");
    // The export must not create the game's folder itself when it is missing.
    EXPECT_TRUE(testkit::EntryNames(t.storageRoot()).empty());
    EXPECT_TRUE(t.gallery().savedFiles.empty());
    // No uuid is made and no version spent: the refusal comes before the pack has any state.
    EXPECT_EQ(StoredPack(t), PackState{});
}

TEST(SkinPackExport, ASkinThatCannotBeReadWritesNothing) {
    testkit::TestEngine t(MainDesc());
    WithGame(t);
    AddToMinecraft(t, 5000);
    ExpectRefused(t, "Skin can't be read.");
    // The game's folder exists here, so a missing skin_packs shows that the skin is read before
    // any folder is created.
    EXPECT_FALSE(fs::exists(PacksFolder(t)));
    EXPECT_TRUE(t.gallery().savedFiles.empty());
    EXPECT_EQ(StoredPack(t), PackState{});
}

// The pack's entry of a file's skin: its key, from the list as stored.
std::string FileKeyOf(const PackState& state) {
    // Takes what follows the last comma: "41,File..." gives the part from index 3, and a list of
    // one entry gives that entry whole. It finds a file's key only while that skin is the last one
    // added.
    const std::string& ids = state.ids;
    const std::size_t start = ids.rfind(',') == std::string::npos ? 0 : ids.rfind(',') + 1;
    return ids.substr(start);
}

TEST(SkinPackExport, AFilesSkinJoinsThePackUnderItsNameAndASafeKey) {
    testkit::TestEngine t(MainDesc());
    WithGame(t);
    AddToMinecraft(t, 41);
    CloseAlert(t);
    // A name that is no identifier, path or JSON string as it stands.
    const fs::path file = t.dir() / "my \"best\" skin.v2.png";
    ASSERT_TRUE(testkit::WritePngFile(file, testkit::CatalogueSkin(40)));
    AddFileToMinecraft(t, file);
    ExpectSaved(t);

    const PackState stored = StoredPack(t);
    const std::string key = FileKeyOf(stored);
    EXPECT_EQ(stored.ids, "41," + key);
    // "File" and 16 lower-case hex digits make 20 characters; the search below starts at index 4
    // to skip the prefix.
    ASSERT_EQ(key.size(), 20u) << key;
    EXPECT_TRUE(key.starts_with("File")) << key;
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef", 4), std::string::npos) << key;
    // The name is kept in a setting of its own under the key, so the list itself holds no text
    // from the user.
    EXPECT_EQ(t.settings().GetString(SkinExport::KEY_PACK_NAME_PREFIX + key, ""), "my \"best\" skin.v2");

    const FileSet files = testkit::ReadFolderFiles(PackFolder(t));
    EXPECT_EQ(ReadJson(files, "skins.json")["skins"][1],
              json({{"localization_name", key}, {"geometry", Geometry(40)}, {"texture", key + ".png"},
                    {"type", "free"}}));
    // The file's name appears here as typed, while skins.json and the PNG's name carry only the
    // key.
    EXPECT_EQ(AsText(files.at("texts/en_US.lang")), "skinpack.Dressloft=Dressloft\nskin.Dressloft.Skin41=HERO 42\n"
                                                    "skin.Dressloft." + key + "=my \"best\" skin.v2\n");
    const auto png = testkit::DecodePngFile(PackFolder(t) / (key + ".png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixels(), testkit::CatalogueSkin(40).pixels());
    EXPECT_EQ(testkit::ReadZipFiles(t.gallery().savedFiles.back().png), files);
    // This copy is what later adds build the pack from once the user's file has been moved or
    // deleted.
    EXPECT_EQ(testkit::ReadBytes(t.dir() / "data/skin_pack" / (key + ".png")), files.at(key + ".png"))
        << "the pack's own copy beside the settings";
}

TEST(SkinPackExport, AFilesSkinStaysInThePackAfterTheFileIsGone) {
    testkit::TestEngine t(MainDesc());
    WithGame(t);
    const fs::path file = t.dir() / "Alex.png";
    ASSERT_TRUE(testkit::WritePngFile(file, testkit::CatalogueSkin(3)));  // a legacy 64x32 skin
    AddFileToMinecraft(t, file);
    ExpectSaved(t);
    const std::string key = FileKeyOf(StoredPack(t));
    // Kept to show that the next add writes the same bytes again, with the legacy size unchanged.
    const std::vector<std::uint8_t> packed = testkit::ReadFolderFiles(PackFolder(t)).at(key + ".png");
    // The file goes before the restart, so neither the disk nor the running scene still has the
    // user's original.
    fs::remove(file);
    t.Restart();

    AddToMinecraft(t, 12);
    ExpectSaved(t);
    EXPECT_EQ(StoredPack(t).ids, key + ",12");
    const FileSet files = testkit::ReadFolderFiles(PackFolder(t));
    EXPECT_EQ(files.at(key + ".png"), packed);
    EXPECT_EQ(AsText(files.at("texts/en_US.lang")),
              "skinpack.Dressloft=Dressloft\nskin.Dressloft." + key + "=Alex\nskin.Dressloft.Skin12=HERO 13\n");
    EXPECT_EQ(ReadJson(files, "manifest.json")["header"]["version"], json::array({1, 0, 2}));
}

TEST(SkinPackExport, AFileWithTheSameSkinAsOneInThePackChangesNothing) {
    testkit::TestEngine t(MainDesc());
    WithGame(t);
    // One picture under two file names: the pack has to recognise the skin by its contents, not by
    // the name.
    const PixelTexture skin = testkit::CatalogueSkin(40);
    ASSERT_TRUE(testkit::WritePngFile(t.dir() / "First.png", skin));
    ASSERT_TRUE(testkit::WritePngFile(t.dir() / "Again.png", skin));
    AddFileToMinecraft(t, t.dir() / "First.png");
    CloseAlert(t);
    // Takes all settings rather than PackState, which does not include the stored name.
    const auto settings = t.settings().Entries();
    const FileSet files = testkit::ReadFolderFiles(PackFolder(t));
    const FileSet copies = testkit::ReadFolderFiles(t.dir() / "data/skin_pack");
    t.TakeSounds();

    AddFileToMinecraft(t, t.dir() / "Again.png");
    const Alert a = ShownAlert(t);
    EXPECT_TRUE(a.shown && a.success);
    EXPECT_EQ(a.detail, "Already in the pack.");
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"}) << "no success sound";
    EXPECT_EQ(t.settings().Entries(), settings) << "the list, the version and the name stay";
    EXPECT_EQ(testkit::ReadFolderFiles(PackFolder(t)), files);
    EXPECT_EQ(testkit::ReadFolderFiles(t.dir() / "data/skin_pack"), copies);
    EXPECT_EQ(t.gallery().savedFiles.size(), 1u);
}

TEST(SkinPackExport, StoredStateIsReadDefensively) {
    // In the first case 7 and 12 are kept. The second 7 is a repeat, "x", "-1", "99999999999" and
    // " 3" are not ids, and 5000 is an id without a skin, which leaves "7,12" before 500 is added.
    // In the third, ids 0 to 99 already fill the pack, so 100 is dropped and 500 refused.
    const struct {
        const char* what;
        std::string settings;
        std::string idsAfter;  // once skin 500 is added; "" when it is refused
        std::vector<const char*> logged;
    } cases[] = {
        {"entries that are not skin ids, repeats and a skin that is gone",
         R"({"skin_pack_ids": "7,,x,7,-1,99999999999,5000, 3,12"})",
         "7,12,500",
         {"\"x\", not a skin id", "\"7\", listed twice", "\"-1\", not a skin id", "\"99999999999\", not a skin id",
          "\" 3\", not a skin id", "leaving out skin 5000"}},
        {"a file skin's key whose copy is gone, and keys of another form",
         R"({"skin_pack_ids": "File0123456789abcdef,FileXYZ,File0123456789ABCDEF,7"})",
         "7,500",
         {"leaving out skin File0123456789abcdef", "\"FileXYZ\", not a skin id",
          "\"File0123456789ABCDEF\", not a skin id"}},
        {"more than a pack holds", R"({"skin_pack_ids": ")" + IdRange(0, 101) + R"("})", "", {"\"100\", the pack is full"}},
        {"uuids that are not UUIDs and a negative version",
         R"({"skin_pack_uuid": "{not one}", "skin_pack_module_uuid": 12, "skin_pack_version": -5})",
         "500",
         {"replacing the stored skin_pack_uuid"}},
        {"values of the other type", R"({"skin_pack_ids": 7, "skin_pack_version": "9"})", "500", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TestEngine t(Settings(c.settings));
        WithGame(t);
        AddToMinecraft(t, 500);
        if (c.idsAfter.empty()) {
            ExpectRefused(t, "Pack is full.");
        } else {
            ExpectSaved(t);
            const PackState stored = StoredPack(t);
            EXPECT_EQ(stored.ids, c.idsAfter);
            // Version 1 in each accepted case: the stored -5 and the text "9" both count as no
            // version, so the add starts from 0.
            EXPECT_EQ(stored.version, 1);
            EXPECT_TRUE(skin::IsUuid(stored.uuid)) << stored.uuid;
            EXPECT_TRUE(skin::IsUuid(stored.moduleUuid)) << stored.moduleUuid;
        }
        // Stands outside the branch, so that the refused case has its log line checked as well.
        for (const char* line : c.logged) EXPECT_TRUE(t.Logged(line)) << line;
    }
}

// ---- As a download ----

testkit::TestEngineDesc Download() {
    testkit::TestEngineDesc desc = MainDesc();
    desc.config = {"minecraft_export=download"};
    return desc;
}

// The one .mcpack the gallery took last, read back.
FileSet LastMcpack(testkit::TestEngine& t) {
    // Without a package the failure is recorded here and an empty set returned. Bytes that can't
    // be read as a zip give an empty set too, so the caller's own checks then fail.
    if (t.gallery().savedFiles.empty()) {
        ADD_FAILURE() << "no .mcpack";
        return {};
    }
    const testkit::FakeGallery::Saved& mcpack = t.gallery().savedFiles.back();
    EXPECT_EQ(mcpack.album, "Dressloft");
    EXPECT_EQ(mcpack.fileName, "Dressloft.mcpack");
    return testkit::ReadZipFiles(mcpack.png).value_or(FileSet{});
}

TEST(SkinPackDownload, BothMinecraftButtonsHandOverTheSkinPackAndWriteNoFolder) {
    for (const char* button : {kMinecraftPeButton, kAddButton}) {
        SCOPED_TRACE(button);
        testkit::TestEngine t(Download());
        WithGame(t);  // where the folder export would write
        ExportWith(t, 41, button);
        ExpectSaved(t);
        ASSERT_EQ(t.gallery().savedFiles.size(), 1u);
        FileSet files = LastMcpack(t);
        EXPECT_EQ(ReadJson(files, "manifest.json")["header"]["version"], json::array({1, 0, 1}));
        // The decoder reads from a path, so the packed bytes are first written to a file in the
        // test's folder.
        ASSERT_TRUE(testkit::WriteBytes(t.dir() / "Skin41.png", files["Skin41.png"]));
        const auto png = testkit::DecodePngFile(t.dir() / "Skin41.png");
        ASSERT_TRUE(png);
        EXPECT_EQ(png->pixels(), testkit::CatalogueSkin(41).pixels());
        EXPECT_EQ(files.size(), 4u) << "the manifest, the skin list, the names and the PNG";
        // Only files are counted, so the game's empty folder does not matter here; the next check
        // rules out an empty skin_packs beside it.
        EXPECT_TRUE(testkit::ReadFolderFiles(t.storageRoot()).empty()) << "no custom.png, no pack folder";
        EXPECT_EQ(testkit::EntryNames(GameFolder(t).parent_path()), std::set<std::string>{"minecraftpe"});
        EXPECT_EQ(StoredPack(t).ids, "41");
        CloseAlert(t);

        // No storage path is asked for: a bridge that fails changes nothing.
        t.bridge().fail = true;
        ExportWith(t, 12, button);
        ExpectSaved(t);
        files = LastMcpack(t);
        EXPECT_EQ(ReadJson(files, "manifest.json")["header"]["version"], json::array({1, 0, 2}));
        EXPECT_EQ(AsText(files["texts/en_US.lang"]),
                  "skinpack.Dressloft=Dressloft\nskin.Dressloft.Skin41=HERO 42\nskin.Dressloft.Skin12=HERO 13\n");
        EXPECT_EQ(StoredPack(t).ids, "41,12");
        EXPECT_EQ(t.StoredInt(SkinExport::KEY_PACK_VERSION, 0), 2);
        EXPECT_FALSE(t.Logged("Storage bridge failed"));
        EXPECT_TRUE(t.files().probes.empty()) << "no Minecraft folder looked for";
    }
}

TEST(SkinPackDownload, ASkinAlreadyInThePackHandsOverThePackAsItStands) {
    testkit::TestEngine t(Download());
    // No game folder is created in this case, since the download does not need one.
    AddToMinecraft(t, 41);
    CloseAlert(t);
    AddToMinecraft(t, 12);
    CloseAlert(t);
    const PackState before = StoredPack(t);
    const std::vector<std::uint8_t> last = t.gallery().savedFiles.back().png;

    // The pack goes out again although the skin is already in it, which makes three packages. The
    // folder export writes nothing in the same situation.
    ExportWith(t, 41, kMinecraftPeButton);
    const Alert a = ShownAlert(t);
    EXPECT_TRUE(a.shown && a.success);
    EXPECT_EQ(a.title, "Skin Saved.");
    EXPECT_EQ(a.detail, "Already in the pack.");
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"}) << "no success sound";
    ASSERT_EQ(t.gallery().savedFiles.size(), 3u);
    EXPECT_EQ(t.gallery().savedFiles.back().png, last) << "the same pack, byte for byte, its version kept";
    EXPECT_EQ(StoredPack(t), before);
    CloseAlert(t);

    t.gallery().answer = "Downloads: blocked";
    AddToMinecraft(t, 12);
    ExpectRefused(t, "Write failed.");
    // Handing over an unchanged pack spends no version, so a failure leaves the stored state
    // exactly as it was.
    EXPECT_EQ(StoredPack(t), before);
}

TEST(SkinPackDownload, AnUnknownWayIsLoggedAndTheExportsWriteIntoTheFolder) {
    // The value is matched exactly: "Download" with a capital is as unknown as "sideways".
    for (const char* value : {"sideways", "Download", ""}) {
        SCOPED_TRACE(value);
        testkit::TestEngineDesc desc = MainDesc();
        desc.config = {std::string("minecraft_export=") + value};
        testkit::TestEngine t(desc);
        EXPECT_TRUE(t.Logged(std::string("minecraft_export: \"") + value + "\"")) << value;
        WithGame(t);
        AddToMinecraft(t, 41);
        ExpectSaved(t);
        EXPECT_TRUE(fs::exists(PackFolder(t) / "Skin41.png"));
        CloseAlert(t);
        // Outside download mode this button writes a single custom.png into the game's folder, and
        // the pack plays no part in it.
        ExportWith(t, 12, kMinecraftPeButton);
        ExpectSaved(t);
        EXPECT_TRUE(fs::exists(GameFolder(t) / "custom.png"));
    }
}

}  // namespace
}  // namespace dl::maintest
