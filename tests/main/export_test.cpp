// The save panel: custom.png for Minecraft PE, the account site's page for
// the PC edition, the gallery and the share sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/main/main_helpers.h"
#include "platform/SceneObject.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PngFiles.h"

namespace dl::maintest {
namespace {
namespace fs = std::filesystem;

// Relative, without a slash at either end: fs::path joins it to the storage root, and the string
// tests put their own slashes in front.
constexpr const char* kFolder = "games/com.mojang/minecraftpe";

// A skin view on `id` with the save panel open and the sounds taken.
void OpenSavePanel(testkit::TestEngine& t, int id) {
    // No test in this file loads an ad or readies a video, so the save press opens the panel at
    // once. Taking the sounds last leaves the export's own for the test to check.
    Manager(t).ShowSkin(id);
    t.Press("ButtonSavePressed");
    t.TakeSounds();
}

// Creates the folder for real below the test's storage root, where the search finds it. It starts
// empty, so tests can count its entries afterwards.
fs::path MakeGameFolder(testkit::TestEngine& t) {
    const fs::path folder = t.storageRoot() / kFolder;
    fs::create_directories(folder);
    return folder;
}

TEST(MinecraftExport, SearchesFromTheRootDownInOrder) {
    struct Case {
        std::string storage;
        std::vector<std::string> candidates;
    };
    const std::string g = std::string("/") + kFolder;
    // Each segment of the storage path adds "/" and itself to the prefix, and the folder is tried
    // after each step. The leading slash yields an empty first segment, hence the doubled slash:
    // the prefixes for "/storage/emulated/0" are "", "/", "//storage", "//storage/emulated" and
    // "//storage/emulated/0". A trailing slash adds one more empty segment and so a sixth
    // candidate. The strings are compared exactly, so tidying the slashes in the search breaks
    // this test.
    const Case cases[] = {
        {"/storage/emulated/0",
         {"/" + std::string(kFolder), "/" + g, "//storage" + g, "//storage/emulated" + g,
          "//storage/emulated/0" + g}},
        {"/storage/emulated/0/",
         {"/" + std::string(kFolder), "/" + g, "//storage" + g, "//storage/emulated" + g,
          "//storage/emulated/0" + g, "//storage/emulated/0/" + g}},
    };
    for (const Case& c : cases) {
        testkit::TestEngine t(MainDesc());
        t.bridge().path = c.storage;
        OpenSavePanel(t, 41);
        // Drops whatever was probed while the panel was being opened, so the list compared holds
        // the export's search alone.
        t.files().probes.clear();
        t.Press("ButtonSaveMCPEPressed");
        EXPECT_EQ(t.files().probes, c.candidates) << c.storage;
        const Alert a = ShownAlert(t);
        EXPECT_TRUE(a.shown);
        EXPECT_FALSE(a.success);
        EXPECT_EQ(a.title, "Can't Save skin!");
        EXPECT_EQ(a.detail, "Can't find MCPE Folder.");
        EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"}) << "the click, no success sound";
        EXPECT_FALSE(t.object(kPanelSave).activeSelf());
    }
}

TEST(MinecraftExport, TheShortestExistingCandidateWins) {
    testkit::TestEngine t(MainDesc());
    MakeGameFolder(t);
    // Makes the root candidate appear to exist although it is not on disk. The real folder below
    // the storage root exists too, so the single probe shows that the search stops at its first
    // hit.
    t.files().seeming = {std::string("/") + kFolder};
    OpenSavePanel(t, 41);
    t.files().probes.clear();
    t.Press("ButtonSaveMCPEPressed");
    EXPECT_EQ(t.files().probes.size(), 1u);
    EXPECT_EQ(Manager(t).FindMinecraftFolder(t.bridge().path), std::string("/") + kFolder);

    // Without the root one, the storage root's own folder is found, through
    // the doubled slash the search builds.
    t.files().seeming.clear();
    const auto found = Manager(t).FindMinecraftFolder(t.bridge().path);
    ASSERT_TRUE(found);
    // With a storage root of "/tmp/x" the result is "//tmp/x/" followed by kFolder, the form the
    // search builds, not a normalized path.
    EXPECT_EQ(*found, "/" + t.storageRoot().string() + "/" + kFolder);
}

TEST(MinecraftExport, ReplacesCustomPngWholeWithTheSkinAtItsOwnSize) {
    for (const int id : {41, 3}) {  // 3 is a legacy 64x32 skin
        testkit::TestEngine t(MainDesc());
        const fs::path custom = MakeGameFolder(t) / "custom.png";
        // The old file is larger than the raw pixels of a 64x64 skin, 16,384 bytes at four bytes
        // each, so writing over it in place would leave old bytes behind the new ones.
        ASSERT_TRUE(testkit::WriteBytes(custom, testkit::Bytes(100000, 0xAB)));
        OpenSavePanel(t, id);
        t.Press("ButtonSaveMCPEPressed");

        const auto written = testkit::DecodePngFile(custom);
        ASSERT_TRUE(written) << "custom.png is a whole PNG";
        const PixelTexture skin = testkit::CatalogueSkin(id);
        EXPECT_EQ(written->width(), 64);
        // A legacy skin keeps its 32 rows; the export does not extend it to 64.
        EXPECT_EQ(written->height(), id == 3 ? 32 : 64);
        EXPECT_EQ(written->pixels(), skin.pixels());
        const Alert a = ShownAlert(t);
        EXPECT_TRUE(a.shown && a.success);
        EXPECT_EQ(a.title, "Skin Saved.");
        EXPECT_EQ(a.detail, "Please Restart Minecraft.");
        EXPECT_EQ(t.TakeClips(), (std::vector<std::string>{"Sounds/Click", "Sounds/Success"}));
        EXPECT_EQ(std::distance(fs::directory_iterator(custom.parent_path()), fs::directory_iterator()), 1)
            << "no temporary file left beside it";
    }
}

TEST(MinecraftExport, AFailedWriteKeepsTheOldFileAndShowsWhy) {
    const testkit::Bytes old(3000, 0x5A);
    // The three faults strike by different means: a flag in the test's file layer, a real limit on
    // file size, and a directory standing where the file should go. All must leave what was there
    // before and put their own reason in the alert.
    enum class Fault { ReadOnly, DiskFull, FolderInTheWay };
    const struct {
        Fault fault;
        const char* detail;
    } cases[] = {
        {Fault::ReadOnly, "Folder is read-only."},  // as the file system reports it
        {Fault::DiskFull, "Storage is full."},      // the disk fills up part way through the write
        {Fault::FolderInTheWay, "A folder has its name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        testkit::TestEngine t(MainDesc());
        const fs::path custom = MakeGameFolder(t) / "custom.png";
        if (c.fault == Fault::FolderInTheWay) {
            fs::create_directory(custom);
        } else {
            ASSERT_TRUE(testkit::WriteBytes(custom, old));
        }
        OpenSavePanel(t, 41);
        // Clears the log so that the path looked for below can only come from the export.
        t.ClearLog();
        {
            t.files().failWrites = c.fault == Fault::ReadOnly;
            // The write breaks off once a file reaches 200 bytes, less than the skin's PNG needs;
            // the other cases run without a limit. Such a limit holds for the whole process, so
            // the block ends it right after the press, before the results are read.
            testkit::ScopedFileSizeLimit limit(c.fault == Fault::DiskFull ? 200 : RLIM_INFINITY);
            ASSERT_TRUE(limit.ok());
            t.Press("ButtonSaveMCPEPressed");
        }
        if (c.fault == Fault::FolderInTheWay) {
            EXPECT_TRUE(fs::is_directory(custom));
        } else {
            // The old bytes survive a write that stops part way, so the new content may take the
            // file's name only once it is complete.
            EXPECT_EQ(testkit::ReadBytes(custom), old);
        }
        // The one entry is custom.png itself, as a file or as the folder in its way; a
        // half-written temporary file would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(custom.parent_path()), fs::directory_iterator()), 1);
        const Alert a = ShownAlert(t);
        EXPECT_TRUE(a.shown);
        EXPECT_FALSE(a.success);
        EXPECT_EQ(a.title, "Can't Save skin!");
        EXPECT_EQ(a.detail, c.detail);
        EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"});
        EXPECT_TRUE(t.Logged("custom.png")) << "the log names the path";
        t.RunFrame();
        EXPECT_FALSE(t.object(kPanelSave).activeSelf());
    }
}

TEST(MinecraftExport, ABridgeFailureIsLoggedAndShowsTheFailureAlert) {
    testkit::TestEngine t(MainDesc());
    // The folder exists, so the failure can come only from the bridge, which supplies the path the
    // search starts from.
    MakeGameFolder(t);
    t.bridge().fail = true;
    OpenSavePanel(t, 41);
    t.Press("ButtonSaveMCPEPressed");
    EXPECT_TRUE(t.Logged("Storage bridge failed"));
    EXPECT_EQ(ShownAlert(t).title, "Can't Save skin!");
    EXPECT_FALSE(fs::exists(t.storageRoot() / kFolder / "custom.png"));
}

// A skin whose resource is gone (a damaged install) cannot be exported;
// every export says so instead of closing in silence.
TEST(Exports, ASkinThatCannotBeReadShowsTheFailureAlert) {
    // The gallery keeps its one general failure text, while the other two exports name the reason
    // in the detail line.
    const struct {
        const char* handler;
        const char* title;
        const char* detail;
    } cases[] = {
        {"ButtonSaveMCPEPressed", "Can't Save skin!", "Skin can't be read."},
        {"ButtonSaveGalleryPressed", "Cannot Save Skin.", "Try Again Later."},
        {"ButtonSaveSharePressed", "Can't Share skin!", "Skin can't be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        testkit::TestEngine t(MainDesc());
        // Without the folder, the Minecraft case could fail for want of a place to write and not
        // because of the skin.
        MakeGameFolder(t);
        OpenSavePanel(t, 5000);
        t.Press(c.handler);
        const Alert a = ShownAlert(t);
        EXPECT_TRUE(a.shown);
        EXPECT_FALSE(a.success);
        EXPECT_EQ(a.title, c.title);
        EXPECT_EQ(a.detail, c.detail);
        // All three destinations are checked for each button, so an unreadable skin must leave
        // nothing in the gallery, the share sheet or the game folder.
        EXPECT_TRUE(t.gallery().saved.empty());
        EXPECT_TRUE(t.share().Take().items.empty());
        EXPECT_FALSE(fs::exists(t.storageRoot() / kFolder / "custom.png"));
    }
}

TEST(PcExport, OpensTheAccountSiteWithTheSkinFileAddress) {
    testkit::TestEngine t(MainDesc());
    TapSlot(t, 0);
    t.Press("ButtonHomePressed");
    t.Press("ButtonMorePressed");
    t.TakeSounds();
    t.Press("ButtonSaveMCPCPressed");
    // The skin's own address is appended to the site's as it stands, without percent-encoding, and
    // is made from the category folder and the skin's id: slot 0 here gives pvp/0.png.
    EXPECT_EQ(t.TakeOpened(), std::vector<std::string>{
                                  "https://account.example/en-us/profile/skin/remote?url="
                                  "https://files.example/dressloft/skins/pvp/0.png"});
    EXPECT_FALSE(t.object(kPanelMore).activeSelf());
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"});
    EXPECT_FALSE(ShownAlert(t).shown);
}

TEST(GalleryExport, StoresSkinIdPngInTheAlbumAndClosesThePanel) {
    testkit::TestEngine t(MainDesc());
    OpenSavePanel(t, 41);
    t.Press("ButtonSaveGalleryPressed");
    ASSERT_EQ(t.gallery().saved.size(), 1u);
    const auto& saved = t.gallery().saved[0];
    EXPECT_EQ(saved.album, "Dressloft");
    EXPECT_EQ(saved.fileName, "Skin41.png");
    // The gallery receives encoded bytes, not a file; they are written out so that the same
    // decoder as for the other exports can compare the pixels.
    testkit::WriteBytes(t.dir() / "gallery.png", saved.png);
    const auto image = testkit::DecodePngFile(t.dir() / "gallery.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels(), testkit::CatalogueSkin(41).pixels());
    EXPECT_FALSE(t.object(kPanelSave).activeSelf());
}

TEST(GalleryExport, TheErrorTextDecidesTheAlert) {
    struct Case {
        std::optional<std::string> error;
        bool saved;
    };
    // An empty error text counts as success just like no text at all; one character is enough for
    // a failure, and what it says never reaches the alert.
    const Case cases[] = {{std::nullopt, true}, {"", true}, {"x", false}, {"Permission denied", false}};
    for (const Case& c : cases) {
        testkit::TestEngine t(MainDesc());
        t.gallery().answer = c.error;
        OpenSavePanel(t, 41);
        t.Press("ButtonSaveGalleryPressed");
        const Alert a = ShownAlert(t);
        const std::string label = c.error ? "'" + *c.error + "'" : "none";
        EXPECT_TRUE(a.shown) << label;
        EXPECT_EQ(a.success, c.saved) << label;
        EXPECT_EQ(a.title, c.saved ? "Skin Saved." : "Cannot Save Skin.") << label;
        EXPECT_EQ(a.detail, c.saved ? "Please Open Gallery." : "Try Again Later.") << label;
        // The gallery's answer arrives inside the button's handler, before the click is played, so
        // the success sound comes first. The Minecraft export and the share download give the
        // opposite order.
        const std::vector<std::string> sounds =
            c.saved ? std::vector<std::string>{"Sounds/Success", "Sounds/Click"}
                    : std::vector<std::string>{"Sounds/Click"};
        EXPECT_EQ(t.TakeClips(), sounds) << label << ": an answer at once comes before the click";
    }
}

TEST(GalleryExport, NoAnswerMeansNoAlert) {
    testkit::TestEngine t(MainDesc());
    // The panel closes and the click sounds without waiting for the gallery; the alert depends
    // wholly on the answer.
    t.gallery().neverAnswer = true;
    OpenSavePanel(t, 41);
    t.Press("ButtonSaveGalleryPressed");
    EXPECT_FALSE(ShownAlert(t).shown);
    EXPECT_FALSE(t.object(kPanelSave).activeSelf());
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"});
}

TEST(ShareExport, WritesTheCacheFileEachTimeAndOpensTheSheet) {
    testkit::TestEngine t(MainDesc());
    const fs::path file = t.cacheDir() / "Skin41.png";
    for (int round = 0; round < 2; ++round) {
        OpenSavePanel(t, 41);
        if (round == 1) {
            // The second round starts with ten zero bytes in the cache file. If the export reused
            // a file that already exists, the decoding below would fail.
            ASSERT_TRUE(testkit::WriteBytes(file, testkit::Bytes(10, 0)));
        }
        t.Press("ButtonSaveSharePressed");
        const auto image = testkit::DecodePngFile(file);
        ASSERT_TRUE(image) << "round " << round;
        EXPECT_EQ(image->pixels(), testkit::CatalogueSkin(41).pixels());
        EXPECT_FALSE(t.object(kPanelSave).activeSelf());
        EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"});
    }
    // Both requests are taken together after the loop, so each round must have added exactly one,
    // and both name the same file.
    const auto shared = t.share().Take().items;
    ASSERT_EQ(shared.size(), 2u);
    for (const ShareRequest& r : shared) {
        EXPECT_EQ(r.files, std::vector<std::string>{file.string()});
        EXPECT_EQ(r.subject, "Awesome Skin");
        EXPECT_EQ(r.text, "Checkout this skin!");
    }
    EXPECT_FALSE(ShownAlert(t).shown);
}

// A device without a share sheet saves the file as a download (a browser
// without Web Share): the user learns where it went, as from the gallery;
// a sheet that failed to show stays the backend's log line.
TEST(ShareExport, AFileDownloadedInsteadOfSharedShowsTheGallerysAlert) {
    // Both outcomes come after a request was handed over, so the item count is 1 either way and
    // the outcome alone decides whether an alert appears.
    for (const ShareOutcome outcome : {ShareOutcome::Downloaded, ShareOutcome::Failed}) {
        testkit::TestEngine t(MainDesc());
        t.share().outcome = outcome;
        OpenSavePanel(t, 41);
        t.Press("ButtonSaveSharePressed");
        EXPECT_EQ(t.share().Take().items.size(), 1u);
        const Alert a = ShownAlert(t);
        if (outcome == ShareOutcome::Downloaded) {
            EXPECT_TRUE(a.shown && a.success);
            EXPECT_EQ(a.title, "Skin Saved.");
            EXPECT_EQ(a.detail, "Please Open Gallery.");
            // The click comes before the success sound here, unlike an immediate answer from the
            // gallery.
            EXPECT_EQ(t.TakeClips(), (std::vector<std::string>{"Sounds/Click", "Sounds/Success"}));
        } else {
            EXPECT_FALSE(a.shown);
        }
    }
}

TEST(ShareExport, AFailedCacheWriteIsLoggedSharesNothingAndShowsWhy) {
    testkit::TestEngine t(MainDesc());
    // The same switch as in the read-only case of the Minecraft export, and the same detail text;
    // the title is what tells the user which export failed.
    t.files().failWrites = true;
    OpenSavePanel(t, 41);
    t.Press("ButtonSaveSharePressed");
    EXPECT_TRUE(t.Logged("Skin41.png"));
    // The sheet must not open after a failed write, since the request would name a file that is
    // missing or out of date.
    EXPECT_TRUE(t.share().Take().items.empty());
    const Alert a = ShownAlert(t);
    EXPECT_TRUE(a.shown);
    EXPECT_FALSE(a.success);
    EXPECT_EQ(a.title, "Can't Share skin!");
    EXPECT_EQ(a.detail, "Folder is read-only.");
    EXPECT_EQ(t.TakeClips(), std::vector<std::string>{"Sounds/Click"});
}

TEST(SavePanel, SaveOpensItAndCloseClosesIt) {
    testkit::TestEngine t(MainDesc());
    Manager(t).ShowSkin(5);
    t.TakeSounds();
    t.Press("ButtonSavePressed");
    EXPECT_TRUE(t.object(kPanelSave).activeSelf());
    t.Press("ButtonClosePanelSavePressed");
    EXPECT_FALSE(t.object(kPanelSave).activeSelf());
    // Opening and closing each play one click, and neither plays a success sound, as nothing was
    // exported.
    EXPECT_EQ(t.TakeClips(), (std::vector<std::string>{"Sounds/Click", "Sounds/Click"}));
}

}  // namespace
}  // namespace dl::maintest
