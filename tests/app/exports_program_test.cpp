// The program driven by scripts, the way a user exports, keeps and reports
// skins, read back from dumps and from disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/LocalHttpServer.h"
#include "tests/support/PngFiles.h"
#include "tests/support/Program.h"
#include "tests/support/SkinPackFiles.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Opens skin 13 (page 1, slot 4) in the skin view.
constexpr const char* kOpenSkin13 = "click-handler ButtonNextPressed\ntap-figure 4\nframes 2\n";

// Each test writes a script, runs the program over it to its end, then checks the exit status, the
// JSON dumps the script asked for and the files left on disk. The program's data, storage,
// pictures, config and cache folders all lie under dir_, so two runs in one test share their
// state. Folders the program expects to find, such as the game's, are made by the test before the
// run.
class ProgramExports : public ::testing::Test {
protected:
    // Every call overwrites script.txt but leaves the other folders alone, which is what lets a
    // second run see the settings of the first. The words in extra follow the fixed ones.
    testkit::ProgramRun Run(const std::string& script, std::vector<std::string> extra = {}) {
        testkit::WriteTextFile(dir_ / "script.txt", script);
        std::vector<std::string> words = {"--no-draw", "--scene", "Main", "--ads", "none", "--data-dir", (dir_ / "data").string(), "--seed", "7",
                                          "--storage-root", storage().string(), "--pictures-dir",
                                          pictures().string(), "--script", (dir_ / "script.txt").string()};
        words.insert(words.end(), extra.begin(), extra.end());
        return testkit::RunDressloft(words, {"XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                             "XDG_CACHE_HOME=" + (dir_ / "cache").string()});
    }
    // The parse is told not to throw, so a missing or broken dump comes back as a discarded value.
    // Tests assert the exit status first, so that a failed script is reported with its own error
    // output.
    json Dump(const std::string& name = "dump.json") {
        std::ifstream in(dir_ / name);
        return json::parse(in, nullptr, false);
    }
    // Gives one whole script line with its line break, so that further commands can be appended
    // directly.
    std::string DumpTo(const std::string& name = "dump.json") { return "dump " + (dir_ / name).string() + "\n"; }
    fs::path storage() const { return dir_.path() / "storage"; }
    fs::path pictures() const { return dir_.path() / "pictures"; }
    // Run does not create this folder. A test that wants the program to find the game has to make
    // it first.
    fs::path game() const { return storage() / "games/com.mojang/minecraftpe"; }

    testkit::TempDir dir_{"dl-exports"};
};

TEST_F(ProgramExports, MinecraftPeGetsTheSkinOnShow) {
    fs::create_directories(game());
    auto r = Run(std::string(kOpenSkin13) + "click-handler ButtonSavePressed\nclick-handler ButtonSaveMCPEPressed\n" +
                 DumpTo());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto custom = testkit::DecodePngFile(game() / "custom.png");
    ASSERT_TRUE(custom);
    // Pixels are compared, not file bytes, so the way the PNG was compressed does not matter.
    EXPECT_EQ(custom->pixels(), testkit::CatalogueSkin(13).pixels());
    const json d = Dump();
    EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line1"], "Skin Saved.");
    EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line2"], "Please Restart Minecraft.");
}

TEST_F(ProgramExports, AddToMinecraftWritesTheSkinPackAndItsMcpack) {
    fs::create_directories(game());
    auto r = Run(std::string(kOpenSkin13) + "click-handler ButtonSavePressed\n" +
                 "click-handler ButtonAddToMinecraftPressed\n" + DumpTo());
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = Dump();
    EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line1"], "Skin Saved.");
    EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line2"], "Please Restart Minecraft.");
    EXPECT_EQ(d["settings"]["skin_pack_ids"], "13");
    // The pack lands in skin_packs, beside the minecraftpe folder and not inside it.
    const fs::path pack = storage() / "games/com.mojang/skin_packs/Dressloft";
    const auto skin = testkit::DecodePngFile(pack / "Skin13.png");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->pixels(), testkit::CatalogueSkin(13).pixels());
    // The archive and the folder are compared as wholes, so a file that is in one and not in the
    // other fails the test.
    EXPECT_EQ(testkit::ReadZipFiles(testkit::ReadBytes(pictures() / "Dressloft" / "Dressloft.mcpack")),
              testkit::ReadFolderFiles(pack));
}

// The browser's configuration, on the desktop program: Minecraft PE hands
// over the skin pack through the gallery and writes into no folder.
TEST_F(ProgramExports, TheWebConfigurationHandsOverTheSkinPackAsAFile) {
    // The game folder is there on purpose: that nothing lands in it is then due to the
    // configuration and not to a missing folder.
    fs::create_directories(game());
    auto r = Run(std::string(kOpenSkin13) + "click-handler ButtonSavePressed\nclick-handler ButtonSaveMCPEPressed\n" +
                     DumpTo(),
                 {"--config", (fs::path(DL_TEST_ASSETS) / "config" / "web.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = Dump();
    EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line1"], "Skin Saved.");
    EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line2"], "Please Restart Minecraft.");
    EXPECT_EQ(d["settings"]["skin_pack_ids"], "13");
    const auto files = testkit::ReadZipFiles(testkit::ReadBytes(pictures() / "Dressloft" / "Dressloft.mcpack"));
    ASSERT_TRUE(files);
    EXPECT_TRUE(files->count("manifest.json"));
    EXPECT_TRUE(files->count("Skin13.png"));
    // Only files count here. The empty game folder made above is still in storage and does not
    // break the check.
    EXPECT_TRUE(testkit::ReadFolderFiles(storage()).empty()) << "no custom.png, no pack folder";
}

TEST_F(ProgramExports, AddToMinecraftWithoutThePermissionAsksForItAndWritesNothing) {
    fs::create_directories(game());
    // With the permission denied, the dialog is already up after the first frames. It is dismissed
    // before the export, so the panel found active in the dump was brought back by
    // ButtonAddToMinecraftPressed.
    auto r = Run("frames 2\nclick-handler ButtonDismissPermissionPressed\nframes 2\n" + std::string(kOpenSkin13) +
                     "click-handler ButtonSavePressed\nclick-handler ButtonAddToMinecraftPressed\nframes 2\n" +
                     DumpTo(),
                 {"--set", "storage_permission=denied"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = Dump();
    EXPECT_EQ(d["objects"]["Canvas/PanelPermission"]["active"], true);
    EXPECT_EQ(d["objects"]["Canvas/PanelAlert"]["active"], false);
    // The folders themselves must be absent, so even an empty pack folder left by a refused export
    // fails the test.
    EXPECT_FALSE(fs::exists(storage() / "games/com.mojang/skin_packs"));
    EXPECT_FALSE(fs::exists(pictures() / "Dressloft"));
}

TEST_F(ProgramExports, WithoutTheGameFolderNothingIsWritten) {
    // Storage exists but has no game folder in it. It must be made here, because is_empty below
    // throws on a path that does not exist.
    fs::create_directories(storage());
    auto r = Run(std::string(kOpenSkin13) + "click-handler ButtonSavePressed\nclick-handler ButtonSaveMCPEPressed\n" +
                 DumpTo());
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = Dump();
    EXPECT_EQ(d["objects"]["Canvas/PanelAlert"]["active"], true);
    EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line1"], "Can't Save skin!");
    EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line2"], "Can't find MCPE Folder.");
    EXPECT_TRUE(fs::is_empty(storage()));
}

TEST_F(ProgramExports, ADismissedPermissionDialogComesBackOnlyForTheMinecraftExport) {
    fs::create_directories(game());
    // Three dumps mark the stages: the dialog at the start, the program in use after a gallery
    // export, and the dialog again after the Minecraft export. Each needs its own file name, or a
    // later dump would replace an earlier one before it is read.
    auto r = Run("frames 2\n" + DumpTo("asked.json") + "click-handler ButtonDismissPermissionPressed\nframes 2\n" +
                     std::string(kOpenSkin13) + "click-handler ButtonSavePressed\nclick-handler ButtonSaveGalleryPressed\n" +
                     "click-handler Hide\n" + DumpTo("usable.json") +
                     "click-handler ButtonSavePressed\nclick-handler ButtonSaveMCPEPressed\nframes 2\n" +
                     DumpTo("again.json"),
                 {"--set", "storage_permission=denied"});
    ASSERT_EQ(r.status, 0) << r.err;
    const json asked = Dump("asked.json");
    EXPECT_EQ(asked["objects"]["Canvas/PanelPermission"]["active"], true);
    EXPECT_EQ(asked["permissionRequests"].size(), 1u);

    const json usable = Dump("usable.json");
    EXPECT_EQ(usable["objects"]["Canvas/PanelPermission"]["active"], false);
    EXPECT_EQ(usable["components"]["Manager#SceneMainManager"]["currentSkinId"], 13);
    // The gallery export went through although the permission is denied, so it has no need to
    // bring the dialog back.
    EXPECT_TRUE(fs::exists(pictures() / "Dressloft" / "Skin13.png"));

    const json again = Dump("again.json");
    EXPECT_EQ(again["objects"]["Canvas/PanelPermission"]["active"], true);
    EXPECT_EQ(again["permissionRequests"].size(), 1u) << "the dump takes the requests made since the last one";
    EXPECT_FALSE(fs::exists(game() / "custom.png"));
}

TEST_F(ProgramExports, GalleryAndShareWriteTheirFiles) {
    // No game folder is made, since neither export needs one. The gallery dump comes before Hide
    // and the second export, so it holds the alert of the first.
    auto r = Run(std::string(kOpenSkin13) + "click-handler ButtonSavePressed\nclick-handler ButtonSaveGalleryPressed\n" +
                 DumpTo("gallery.json") + "click-handler Hide\nclick-handler ButtonSavePressed\n" +
                 "click-handler ButtonSaveSharePressed\n" + DumpTo("share.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto stored = testkit::DecodePngFile(pictures() / "Dressloft" / "Skin13.png");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->pixels(), testkit::CatalogueSkin(13).pixels());
    EXPECT_EQ(Dump("gallery.json")["texts"]["Canvas/PanelAlert/Box/Line2"], "Please Open Gallery.");

    // Run points XDG_CACHE_HOME at this cache folder. The shared copy is written there, apart from
    // the gallery's copy under pictures.
    const fs::path cached = dir_.path() / "cache" / "dressloft" / "Skin13.png";
    ASSERT_TRUE(testkit::DecodePngFile(cached));
    const json shared = Dump("share.json")["shared"];
    // The size is asserted before shared[0] is read, because indexing a const array past its end
    // is undefined.
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["files"], json::array({cached.string()}));
    EXPECT_EQ(shared[0]["subject"], "Awesome Skin");
    EXPECT_EQ(shared[0]["text"], "Checkout this skin!");
}

TEST_F(ProgramExports, ThePcEditionOpensTheAccountSite) {
    // No skin is opened first, so the address is built from the page's own current skin. The
    // numbers fit eight skins to a page: page 1, slot 4 is 8 + 4 + 1 = 13, and the last skin of
    // page 0 is 8.
    auto r = Run("click-handler ButtonMorePressed\nclick-handler ButtonSaveMCPCPressed\n" + DumpTo(),
                 {"--set", "account_site=https://account.example", "--set", "skin_file_host=https://files.example"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The page view's current skin is the last one the first page filled.
    EXPECT_EQ(Dump()["opened"], json::array({"https://account.example/en-us/profile/skin/remote?url="
                                             "https://files.example/dressloft/skins/pvp/8.png"}));
}

TEST_F(ProgramExports, FavouritesSurviveARestart) {
    auto first = Run(std::string(kOpenSkin13) + "click-handler ButtonAddFavoritePressed\nclick-handler Hide\n" +
                     DumpTo("first.json"));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Dump("first.json")["objects"]["Canvas/PanelFavorite"]["active"], true);

    // The second run gets the same data folder, so the favourite can only come from the saved
    // settings. The 0 after the handler's name picks the first slot, and the frame after it lets
    // the choice take effect before the dump.
    auto second = Run("click-handler ButtonShowFavoritePressed\n" + DumpTo("second.json") +
                      "click-handler ButtonFavoriteSkinPresssed 0\nframes 1\n" + DumpTo("third.json"));
    ASSERT_EQ(second.status, 0) << second.err;
    const json d = Dump("second.json");
    EXPECT_EQ(d["settings"]["favorited_ids"], "13");
    // Slot 0 holds the one favourite and is drawn at full white. Slot 1 is empty and is tinted
    // half grey.
    EXPECT_EQ(d["images"]["Canvas/PanelFavorite/Box/Slot0"]["tint"], json::array({1, 1, 1, 1}));
    EXPECT_EQ(d["images"]["Canvas/PanelFavorite/Box/Slot1"]["tint"], json::array({0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(Dump("third.json")["components"]["Manager#SceneMainManager"]["currentSkinId"], 13);
}

TEST_F(ProgramExports, AReportReachesTheServer) {
    // The server must be up before Run, since its address goes into the program's options, and
    // must outlive the run that posts to it.
    testkit::LocalHttpServer server;
    server.SetReply(201, "created");
    // The first dump is taken straight after the submit, while the waiting panel still shows its
    // line. The second comes after wait-for has seen the label, when the panel must be gone.
    auto r = Run(std::string(kOpenSkin13) + "click-handler ButtonReportSkinPressed\n" +
                     "click-handler ButtonSubmitReportSkinPressed\n" + DumpTo("waiting.json") +
                     "wait-for Report Sent! 20\n" + DumpTo(),
                 {"--set", "report_server=" + server.url("")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dump("waiting.json")["texts"]["Canvas/PanelWaiting/Box/Line"], "Reporting #13");
    const json d = Dump();
    EXPECT_EQ(d["objects"]["Canvas/PanelWaiting"]["active"], false);
    // Exactly one request: a report sent twice would fail here.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body, R"({ "action": "report_skin" })");
}

TEST_F(ProgramExports, WaitForFailsTheScriptAfterItsTimeOut) {
    // The last word is the time limit and everything between it and the command is the label, so
    // this waits for "Never Shown" for at most 0.3.
    auto r = Run("wait-for Never Shown 0.3\n");
    EXPECT_EQ(r.status, 2);
    // The message carries the script's line number, here 1 because the command is on the first
    // line.
    EXPECT_NE(r.err.find("line 1: wait-for: no active label showed \"Never Shown\""), std::string::npos) << r.err;
}

}  // namespace
}  // namespace dl
