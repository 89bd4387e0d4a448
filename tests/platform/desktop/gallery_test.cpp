// The desktop gallery writes albums as folders under the pictures folder,
// and finds that folder through xdg-user-dir.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/DesktopGallery.h"
#include "tests/platform/desktop/FakeTools.h"
#include "tests/support/TempDir.h"
#include "tests/support/FileText.h"

namespace dl {
namespace {
namespace fs = std::filesystem;
using testkit::ReadText;
using testkit::WriteText;

class DesktopGalleryTest : public ::testing::Test {
protected:
    // Saves and returns what the callback was told; nullopt if it was not
    // called.
    std::optional<std::string> Save(const std::string& bytes, const std::string& album,
                                    const std::string& fileName, bool* stored = nullptr) {
        // Stays without a value until the callback runs, which keeps "never called" apart from the
        // empty text that means success.
        std::optional<std::string> told;
        int calls = 0;
        const std::vector<std::uint8_t> png(bytes.begin(), bytes.end());
        const bool ok = gallery_.SaveImage(png, album, fileName,
                                           [&](const std::optional<std::string>& error) {
                                               ++calls;
                                               // An error without a value and an empty one both
                                               // become "", so tests can compare success with a
                                               // single string.
                                               told = error.value_or("");
                                           });
        // The callback must have run exactly once by the time SaveImage returns. It refers to
        // locals of this function, so a later call would write to variables that no longer exist.
        EXPECT_EQ(calls, 1);
        if (stored) *stored = ok;
        return told;
    }

    testkit::TempDir dir_{"dl-gallery"};
    // Only a path: the folder is not created here, so a first successful save has to create it
    // along with the album.
    fs::path pictures_ = dir_ / "Pictures";
    std::shared_ptr<CapturingLogSink> sink_ = std::make_shared<CapturingLogSink>();
    Log log_{sink_};
    DesktopGallery gallery_{pictures_, log_};
};

TEST_F(DesktopGalleryTest, WritesTheExactBytesIntoTheAlbumFolder) {
    // The length 14 is needed because the data contains zero bytes; without it the string would
    // stop after the first eight.
    const std::string png("\x89PNG\r\n\x1a\n\0\0body", 14);
    bool stored = false;
    EXPECT_EQ(Save(png, "Dressloft", "Skin41.png", &stored), "");
    EXPECT_TRUE(stored);
    EXPECT_EQ(ReadText(pictures_ / "Dressloft" / "Skin41.png"), png);
    // One entry and no other, so no helper file may remain beside the image.
    EXPECT_EQ(testkit::EntryNames(pictures_ / "Dressloft"), std::set<std::string>{"Skin41.png"});
    EXPECT_TRUE(sink_->lines().empty());
}

TEST_F(DesktopGalleryTest, ReplacesAnExistingImageWhole) {
    // The first image is the longer one: writing "short" over it without truncating would leave
    // 4091 old bytes behind the new five.
    ASSERT_EQ(Save(std::string(4096, 'a'), "Dressloft", "Skin41.png"), "");
    ASSERT_EQ(Save("short", "Dressloft", "Skin41.png"), "");
    EXPECT_EQ(ReadText(pictures_ / "Dressloft" / "Skin41.png"), "short");
    EXPECT_EQ(testkit::EntryNames(pictures_ / "Dressloft"), std::set<std::string>{"Skin41.png"});
}

TEST_F(DesktopGalleryTest, RefusesNamesThatAreNotPlain) {
    struct Case {
        std::string album, fileName;
    };
    // Covers separators, the two dot names, empty names and an embedded zero byte, at which a C
    // path would end, turning "a\0b" into "a". The explicit length 3 keeps that byte in the
    // string.
    const Case cases[] = {
        {"../x", "Skin41.png"}, {"a/b", "Skin41.png"},  {"", "Skin41.png"},
        {"..", "Skin41.png"},   {".", "Skin41.png"},    {std::string("a\0b", 3), "Skin41.png"},
        {"Dressloft", "../x"},  {"Dressloft", "a/b"},   {"Dressloft", ""},
        {"Dressloft", ".."},    {"Dressloft", "/etc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("album \"" + c.album + "\", file \"" + c.fileName + "\"");
        bool stored = true;
        const auto told = Save("png", c.album, c.fileName, &stored);
        ASSERT_TRUE(told.has_value());
        EXPECT_FALSE(told->empty());
        EXPECT_FALSE(stored);
        // A refusal must come before any folder is made, so not even the pictures folder exists.
        // Album "../x" would otherwise have appeared here as "x".
        EXPECT_EQ(testkit::EntryNames(dir_.path()), std::set<std::string>{});
    }
    // The sink is not cleared in the loop: eleven refusals, eleven lines.
    EXPECT_EQ(sink_->lines().size(), std::size(cases));
}

TEST_F(DesktopGalleryTest, APicturesPathThatIsAFileIsAnError) {
    // A file where the pictures folder should be makes it impossible to create the album below it;
    // the file itself must survive the attempt.
    testkit::WriteTextFile(pictures_, "not a folder");
    bool stored = true;
    const auto told = Save("png", "Dressloft", "Skin41.png", &stored);
    ASSERT_TRUE(told.has_value());
    EXPECT_FALSE(told->empty());
    EXPECT_FALSE(stored);
    EXPECT_EQ(ReadText(pictures_), "not a folder");
    EXPECT_EQ(sink_->lines().size(), 1u);
}

TEST_F(DesktopGalleryTest, AnImageNamedLikeAnExistingFolderIsAnError) {
    // The folder in the way is empty, so code that removed the target before writing would succeed
    // in deleting it. The last check rules that out.
    fs::create_directories(pictures_ / "Dressloft" / "Skin41.png");
    bool stored = true;
    const auto told = Save("png", "Dressloft", "Skin41.png", &stored);
    ASSERT_TRUE(told.has_value());
    EXPECT_FALSE(told->empty());
    EXPECT_FALSE(stored);
    EXPECT_TRUE(fs::is_directory(pictures_ / "Dressloft" / "Skin41.png"));
}

TEST_F(DesktopGalleryTest, SaveFileStoresOtherFilesAsSaveImageStoresPictures) {
    // Ten bytes, counted explicitly for the same reason as in the PNG test: two of them are zero.
    const std::string zip("PK\x03\x04\0\0pack", 10);
    const std::vector<std::uint8_t> bytes(zip.begin(), zip.end());
    const struct {
        const char* fileName;
        bool stored;
    } cases[] = {{"Dressloft.mcpack", true}, {"../Dressloft.mcpack", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        sink_->Clear();
        std::optional<std::string> told;
        // Unlike Save, this stores the argument as it is. The check for a value below therefore
        // requires SaveFile to pass an empty string on success, not an absent one.
        const bool stored = gallery_.SaveFile(bytes, "Dressloft", c.fileName,
                                              [&](const std::optional<std::string>& error) { told = error; });
        EXPECT_EQ(stored, c.stored);
        ASSERT_TRUE(told.has_value());
        EXPECT_EQ(told->empty(), c.stored) << *told;
        EXPECT_EQ(sink_->lines().size(), c.stored ? 0u : 1u);
    }
    EXPECT_EQ(ReadText(pictures_ / "Dressloft" / "Dressloft.mcpack"), zip);
    EXPECT_EQ(testkit::EntryNames(pictures_ / "Dressloft"), std::set<std::string>{"Dressloft.mcpack"});
    EXPECT_EQ(testkit::EntryNames(dir_.path()), std::set<std::string>{"Pictures"});
}

class DefaultPicturesDirTest : public testkit::FakeToolsTest {
protected:
    void SetUp() override {
        // The base has to run first, as it records the real HOME for TearDown to restore. After
        // the setenv below it would record the temporary folder instead.
        FakeToolsTest::SetUp();
        setenv("HOME", home_.path().c_str(), 1);
    }

    testkit::TempDir home_{"dl-home"};
    std::shared_ptr<CapturingLogSink> sink_ = std::make_shared<CapturingLogSink>();
    Log log_{sink_};
};

TEST_F(DefaultPicturesDirTest, UsesTheFolderTheToolPrints) {
    // The script fails unless it is asked for PICTURES, so the argument is tested too. The space
    // in the answer must be kept and the newline that echo adds must be dropped.
    AddTool("xdg-user-dir", R"([ "$1" = PICTURES ] || exit 2
echo "/srv/shared pictures/Bilder")");
    EXPECT_EQ(DefaultPicturesDir(log_), fs::path("/srv/shared pictures/Bilder"));
    EXPECT_TRUE(sink_->lines().empty());
}

TEST_F(DefaultPicturesDirTest, FallsBackToHomePicturesWhenTheToolGivesNoFolder) {
    struct Case {
        const char* what;
        std::optional<std::string> script;  // nullopt: no such tool
        std::size_t logLines;
    };
    // An answer equal to the home folder, with or without a final slash, means that no pictures
    // folder is set; it leads to the fallback without a log line. The other cases are failures and
    // log one line each. A folder printed by a tool that then fails is not used.
    const Case cases[] = {
        {"prints the home folder", R"(echo "$HOME")", 0},
        {"prints the home folder with a slash", R"(echo "$HOME/")", 0},
        {"fails", "exit 1", 1},
        {"fails after printing a folder", "echo /srv/pictures; exit 1", 1},
        {"prints nothing", "exit 0", 1},
        {"prints an empty line", "echo", 1},
        {"is missing", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Removes the script of the previous case, which the "is missing" case depends on. The
        // error code overload keeps the first round, with nothing to remove, from throwing.
        fs::remove(bin_ / "xdg-user-dir", ec);
        if (c.script) AddTool("xdg-user-dir", *c.script);
        // Keeps an xdg-user-dir installed on the machine from answering in place of the fake. The
        // scripts still work, since echo and exit are built into the shell and /bin/sh is named by
        // its full path.
        OnlyFakeTools();
        sink_->Clear();
        EXPECT_EQ(DefaultPicturesDir(log_), home_ / "Pictures");
        EXPECT_EQ(sink_->lines().size(), c.logLines);
    }
}

TEST_F(DefaultPicturesDirTest, WithoutHomeTheFallbackIsRelative) {
    OnlyFakeTools();
    unsetenv("HOME");
    EXPECT_EQ(DefaultPicturesDir(log_), fs::path("Pictures"));
    // A HOME that is set but empty must count as unset: both give a path relative to the working
    // directory.
    setenv("HOME", "", 1);
    EXPECT_EQ(DefaultPicturesDir(log_), fs::path("Pictures"));
}

TEST_F(DefaultPicturesDirTest, ReadsTheAnswerWhileChildrenAreReapedBySystem) {
    // With SIGCHLD ignored the system reaps children itself and waiting for one fails with ECHILD,
    // so the tool's exit status is lost. The folder it printed must be used all the same. The base
    // fixture restores the disposition.
    signal(SIGCHLD, SIG_IGN);
    AddTool("xdg-user-dir", "echo /srv/pictures");
    EXPECT_EQ(DefaultPicturesDir(log_), fs::path("/srv/pictures"));
}

}  // namespace
}  // namespace dl
