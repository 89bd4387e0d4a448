// The program opened on the player's own skin file, from the command line
// or dropped on the window: what the skin view shows, what the exports
// write, and how a file that is no skin is turned away. Read back from dumps
// and from disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "skin/SkinLayout.h"
#include "tests/support/PngFiles.h"
#include "tests/support/Program.h"
#include "tests/support/SkinImages.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Catalogue skin 40 (a 64x64 one) with the first-layer texels only a 4-pixel arm uses
// cleared, as a slim skin leaves them.
PixelTexture SlimSkin() {
    PixelTexture skin = testkit::CatalogueSkin(40);
    // PixelRect is x, y, width, height with y counted from the bottom row. The first pair belongs
    // to the right arm: PNG rows 20 to 31 become y 64 - 32 = 32, height 12. Its four side faces
    // take 4 + 4 + 4 + 4 = 16 columns from x 40, but a 3-pixel arm takes only 14, so columns 54
    // and 55 are left over. The 2x4 block beside it is the same remainder in the top and bottom
    // faces. The second pair repeats this for the left arm.
    for (const PixelRect unused : {PixelRect{54, 32, 2, 12}, PixelRect{50, 44, 2, 4}, PixelRect{46, 0, 2, 12},
                                   PixelRect{42, 12, 2, 4}}) {
        testkit::FillBlock(skin, unused, {0, 0, 0, 0});
    }
    return skin;
}

class ProgramSkinFile : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so dir_ already exists when game() builds its
    // path from it.
    ProgramSkinFile() { fs::create_directories(game()); }

    // `words` go before the script. Every run is a first start (its own
    // data folder), so no rating prompt covers the buttons.
    testkit::ProgramRun Run(const std::string& script, std::vector<std::string> words) {
        // The script file is overwritten by each run, and storage, pictures, config and cache are
        // shared between the runs of one test. Only the data folder is new each time: data0, data1
        // and so on.
        testkit::WriteTextFile(dir_ / "script.txt", script);
        const fs::path data = dir_ / ("data" + std::to_string(runs_++));
        const std::vector<std::string> common = {"--ads", "none", "--seed", "7", "--data-dir", data.string(),
                                                 "--storage-root", storage().string(), "--pictures-dir",
                                                 pictures().string(), "--script", (dir_ / "script.txt").string()};
        words.insert(words.end(), common.begin(), common.end());
        // XDG_CONFIG_HOME and XDG_CACHE_HOME keep the child process out of the real user's
        // folders. Leak detection is off so that, in an AddressSanitizer build, a leak report
        // can't turn the exit status these tests check into a failure.
        return testkit::RunDressloft(words, {"XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                             "XDG_CACHE_HOME=" + (dir_ / "cache").string(),
                                             "ASAN_OPTIONS=detect_leaks=0"});
    }
    // Starts directly on the main scene, so scripts need no steps to get past the welcome scene.
    testkit::ProgramRun RunMain(const std::string& script, const fs::path& file) {
        return Run(script, {"--no-draw", "--scene", "Main", file.string()});
    }
    fs::path WriteSkin(const std::string& name, const PixelTexture& skin) {
        const fs::path file = dir_ / name;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns a path.
        EXPECT_TRUE(testkit::WritePngFile(file, skin));
        return file;
    }
    // The script line ends with its own newline, so callers can put the next verb straight after
    // it.
    std::string DumpTo(const std::string& name) { return "dump " + (dir_ / name).string() + "\n"; }
    json Dump(const std::string& name) {
        std::ifstream in(dir_ / name);
        // With exceptions turned off, a missing or malformed dump gives a discarded value here
        // instead of a parse error. Callers check the exit status first, where its error output is
        // attached.
        return json::parse(in, nullptr, false);
    }
    fs::path storage() const { return dir_.path() / "storage"; }
    fs::path pictures() const { return dir_.path() / "pictures"; }
    fs::path game() const { return storage() / "games/com.mojang/minecraftpe"; }
    // Has to agree with the XDG_CACHE_HOME that Run passes, since the exports are looked for here.
    fs::path cache() const { return dir_.path() / "cache" / "dressloft"; }

    testkit::TempDir dir_{"dl-skinfile"};
    int runs_ = 0;
};

// The skin view on a file's skin: its name on the pedestal, the catalogue's
// own buttons gone.
void ExpectFileSkinView(const json& d, const std::string& name) {
    EXPECT_EQ(d["objects"]["Canvas/PanelShow"]["active"], true);
    EXPECT_EQ(d["objects"]["Canvas/PanelIndex"]["active"], false);
    EXPECT_EQ(d["objects"]["Showcase"]["active"], true);
    EXPECT_EQ(d["texts"]["Showcase/NumberCanvas/Number"], name);
    EXPECT_EQ(d["objects"]["Canvas/PanelShow/ButtonFavorite"]["active"], false);
    EXPECT_EQ(d["objects"]["Canvas/PanelShow/ButtonReport"]["active"], false);
    EXPECT_EQ(d["objects"]["Canvas/PanelAlert"]["active"], false);
}

TEST_F(ProgramSkinFile, OpensASkinAndTurnsAwayAnythingElse) {
    // Guards the test's own input: if the cleared texels no longer made the skin slim, the slim
    // case would just repeat the classic one.
    ASSERT_EQ(skin::ArmModelOf(SlimSkin()), skin::ArmModel::Slim);
    struct Case {
        const char* name;
        // Called inside the loop, so each file is made just before its own run and a failure is
        // reported under its case name.
        std::function<fs::path()> make;
        const char* reason;  // null: the skin opens
    };
    const Case cases[] = {
        {"skin", [&] { return WriteSkin("Steve.png", testkit::CatalogueSkin(40)); }, nullptr},
        {"slim skin", [&] { return WriteSkin("Alex.png", SlimSkin()); }, nullptr},
        {"legacy skin", [&] { return WriteSkin("Old Times.png", testkit::CatalogueSkin(3)); }, nullptr},
        {"65x64 image", [&] { return WriteSkin("Wide.png", testkit::TaggedTexture(65, 64, 1)); },
         "Not a 64x64 or 64x32 skin."},
        {"text named .png",
         [&] {
             testkit::WriteTextFile(dir_ / "notes.png", "not a picture\n");
             return dir_ / "notes.png";
         },
         "Not a PNG image."},
        {"folder named .png",
         [&] {
             fs::create_directory(dir_ / "folder.png");
             return dir_ / "folder.png";
         },
         "File can't be read."},
        {"missing file", [&] { return dir_ / "gone.png"; }, "File not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = c.make();
        // The expected name is the file name without its extension, spaces kept: "Old Times.png"
        // gives "Old Times".
        const std::string name = file.stem().string();
        const std::string exports =
            "click-handler ButtonSavePressed\nclick-handler ButtonSaveGalleryPressed\n";
        // The dump comes before the exports, so it shows the view as it opened, with no save panel
        // or result message over it. Cases that must be refused get no export steps.
        auto r = RunMain("frames 2\n" + DumpTo("open.json") + (c.reason ? "" : exports), file);
        ASSERT_EQ(r.status, 0) << r.err;
        const json d = Dump("open.json");
        EXPECT_EQ(d["scene"], "Main");
        if (!c.reason) {
            ExpectFileSkinView(d, name);
            // The skin at its own size, a legacy one too; the body shows its
            // conversion (the tests of the skin view have it).
            const auto stored = testkit::DecodePngFile(pictures() / "Dressloft" / (name + ".png"));
            ASSERT_TRUE(stored);
            // Compared with the input file read back from disk, so both images have been through
            // the same PNG decoding.
            EXPECT_TRUE(testkit::SameImage(*stored, *testkit::DecodePngFile(file)));
            continue;
        }
        EXPECT_EQ(d["objects"]["Canvas/PanelAlert"]["active"], true);
        EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line1"], "Can't Open skin!");
        EXPECT_EQ(d["texts"]["Canvas/PanelAlert/Box/Line2"], c.reason);
        EXPECT_EQ(d["objects"]["Canvas/PanelIndex"]["active"], true) << "the page view stays";
        EXPECT_EQ(d["objects"]["Canvas/PanelShow"]["active"], false);
        bool logged = false;
        for (const auto& line : d["log"]) {
            const std::string text = line.get<std::string>();
            // rfind with position 0 matches only at the start of the line, so this tests for a
            // prefix. The path must be in the same line, which ties the message to this file.
            logged = logged || (text.rfind("skin file not opened: ", 0) == 0 &&
                                text.find(file.string()) != std::string::npos);
        }
        EXPECT_TRUE(logged) << d["log"].dump();
    }
}

TEST_F(ProgramSkinFile, EveryExportWritesTheFilesSkin) {
    const PixelTexture skin = SlimSkin();
    const fs::path file = WriteSkin("Alex.png", skin);
    // Each export starts again from ButtonSavePressed, with Hide run in between. The first dump is
    // taken before Hide, while the result message of the Minecraft export is still there to read.
    auto r = RunMain("frames 2\nclick-handler ButtonSavePressed\nclick-handler ButtonSaveMCPEPressed\n" +
                         DumpTo("minecraft.json") + "click-handler Hide\n" +
                         "click-handler ButtonSavePressed\nclick-handler ButtonSaveGalleryPressed\n" +
                         "click-handler Hide\nclick-handler ButtonSavePressed\nclick-handler ButtonSaveSharePressed\n" +
                         DumpTo("share.json"),
                     file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dump("minecraft.json")["texts"]["Canvas/PanelAlert/Box/Line1"], "Skin Saved.");
    // The Minecraft export uses the fixed name custom.png, while the gallery and share exports
    // take the name of the opened file.
    for (const fs::path& written : {game() / "custom.png", pictures() / "Dressloft" / "Alex.png", cache() / "Alex.png"}) {
        SCOPED_TRACE(written.string());
        const auto png = testkit::DecodePngFile(written);
        ASSERT_TRUE(png);
        EXPECT_TRUE(testkit::SameImage(*png, skin));
    }
    const json shared = Dump("share.json")["shared"];
    ASSERT_EQ(shared.size(), 1u);
    // What is shared is the copy in the cache folder, not the player's original file.
    EXPECT_EQ(shared[0]["files"], json::array({(cache() / "Alex.png").string()}));
}

TEST_F(ProgramSkinFile, HomeGoesBackToThePageAndACatalogueSkinHasItsButtonsAgain) {
    const fs::path file = WriteSkin("Steve.png", testkit::CatalogueSkin(40));
    // Both dumps come from one run, so the catalogue skin is opened after the file's skin has been
    // on show. That is what would reveal buttons left hidden from the earlier view.
    auto r = RunMain("frames 2\nclick-handler ButtonHomePressed\nframes 1\n" + DumpTo("home.json") +
                         "tap-figure 4\nframes 2\n" + DumpTo("catalogue.json"),
                     file);
    ASSERT_EQ(r.status, 0) << r.err;
    const json home = Dump("home.json");
    EXPECT_EQ(home["objects"]["Canvas/PanelIndex"]["active"], true);
    EXPECT_EQ(home["objects"]["Canvas/PanelShow"]["active"], false);
    EXPECT_EQ(home["objects"]["Showcase"]["active"], false);
    EXPECT_EQ(home["objects"]["Grid/Figure4"]["active"], true);
    EXPECT_EQ(home["components"]["Manager#SceneMainManager"]["pageIndex"], 0);

    const json catalogue = Dump("catalogue.json");
    // Figures are counted from 0 and skins are labelled from 1, so figure 4 on page 0 is "# 5".
    EXPECT_EQ(catalogue["texts"]["Showcase/NumberCanvas/Number"], "# 5");
    EXPECT_EQ(catalogue["objects"]["Canvas/PanelShow/ButtonFavorite"]["active"], true);
    EXPECT_EQ(catalogue["objects"]["Canvas/PanelShow/ButtonReport"]["active"], true);
}

// Through the window's own drop events. A file that is no skin leaves the
// skin on show as it was.
TEST_F(ProgramSkinFile, ADroppedFileOpensInTheSkinView) {
    const fs::path file = WriteSkin("Steve.png", testkit::CatalogueSkin(40));
    // No file is given at the start, so the skin can only come from the drop. The second drop
    // names a file that was never written, and a separate dump after each drop keeps the two
    // states apart.
    auto r = Run("frames 2\ndrop " + file.string() + "\nframes 1\n" + DumpTo("dropped.json") + "drop " +
                     (dir_ / "gone.png").string() + "\nframes 1\n" + DumpTo("missing.json"),
                 {"--headless", "--scene", "Main"});
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectFileSkinView(Dump("dropped.json"), "Steve");
    const json missing = Dump("missing.json");
    EXPECT_EQ(missing["texts"]["Canvas/PanelAlert/Box/Line2"], "File not found.");
    // Unlike a bad file at the start, which leaves the page view up, the alert here appears while
    // the skin view stays active.
    EXPECT_EQ(missing["objects"]["Canvas/PanelShow"]["active"], true);
    EXPECT_EQ(missing["texts"]["Showcase/NumberCanvas/Number"], "Steve");
}

TEST_F(ProgramSkinFile, FromTheCommandLineTheSkinViewOpensOnceTheWelcomeSceneHandsOver) {
    const fs::path file = WriteSkin("Steve.png", testkit::CatalogueSkin(40));
    // No --scene is passed, so the program goes through its normal start. The first dump is taken
    // before the click to show that the file on the command line doesn't skip the welcome scene,
    // and the second after the click, once the main scene has taken over.
    auto r = Run("wait 1\n" + DumpTo("welcome.json") + "wait 3\nclick 270 480\nwait 1\n" + DumpTo("main.json"),
                 {"--no-draw", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Dump("welcome.json")["scene"], "Welcome");
    const json main = Dump("main.json");
    EXPECT_EQ(main["scene"], "Main");
    ExpectFileSkinView(main, "Steve");
}

}  // namespace
}  // namespace dl
