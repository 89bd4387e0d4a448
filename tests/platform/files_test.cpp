/*
 * Checks reading whole files under a size limit, replacing files atomically and telling folders
 * from other paths, all against the real file system. Every test gets a new folder of its own,
 * which is removed afterwards. The write tests compare file contents and also the full list of
 * names in the folder, so a temporary file left behind fails them. Failures are provoked with real
 * obstacles: missing folders, a regular file used as a folder, and a limit on file size.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileText.h"

namespace dl {
namespace {
namespace fs = std::filesystem;
using testkit::ReadText;
using testkit::WriteText;

// Copies by range, not up to a terminator, so zero bytes inside the text are kept.
std::vector<std::uint8_t> TextBytes(std::string_view text) { return {text.begin(), text.end()}; }

// Lists the direct entries only, hidden ones included. The set sorts them, because directory
// iteration has no fixed order.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

using testkit::ScopedFileSizeLimit;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // create_directory returns false when the folder already exists, so a name clash leads to
        // another draw and never to sharing a folder. Other errors throw and end the loop.
        do {
            dir_ = fs::temp_directory_path() /
                   ("dl-files-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        } while (!fs::create_directory(dir_));
    }
    void TearDown() override {
        // With an error code remove_all doesn't throw, so a failed cleanup can't fail a test that
        // passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
};

TEST_F(FilesTest, ReadFileBytesRefusesWhatItCannotRead) {
    WriteText(dir_ / "eleven", "0123456789A");
    WriteText(dir_ / "plain", "x");
    fs::create_directory(dir_ / "folder");
    struct Case {
        const char* name;
        fs::path path;
        std::uintmax_t maxBytes;
    };
    // The last two rows sit just past the limit: eleven bytes against 10, and one byte against 0.
    // Too large a file must be an error, not a shortened result.
    const Case cases[] = {
        {"missing file", dir_ / "missing", 100},
        {"missing folder", dir_ / "nowhere" / "file", 100},
        {"under a regular file", dir_ / "plain" / "file", 100},
        {"a folder", dir_ / "folder", 100},
        {"one byte over the limit", dir_ / "eleven", 10},
        {"limit of zero", dir_ / "plain", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = ReadFileBytes(c.path, c.maxBytes);
        ASSERT_FALSE(bytes.ok());
        // The error has to name the path, so that a caller's log shows which file was meant.
        EXPECT_NE(bytes.error().message.find(c.path.string()), std::string::npos)
            << bytes.error().message;
    }
}

TEST_F(FilesTest, ReadFileBytesReadsWholeFilesUpToTheLimit) {
    // The length is passed because the text starts with a zero byte, where a constructor given
    // only the pointer would stop.
    const std::string binary("\x00\xff\r\n\x1a\x00end", 9);
    WriteText(dir_ / "binary", binary);
    WriteText(dir_ / "empty", "");
    WriteText(dir_ / "ten", "0123456789");

    auto read = ReadFileBytes(dir_ / "binary");
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value(), TextBytes(binary));

    auto empty = ReadFileBytes(dir_ / "empty");
    ASSERT_TRUE(empty.ok()) << empty.error().message;
    // An empty file is a success with no bytes, distinct from a missing one.
    EXPECT_TRUE(empty->empty());

    // The limit is inclusive: ten bytes pass with 10, while the eleven-byte file above fails with
    // it.
    auto exact = ReadFileBytes(dir_ / "ten", 10);
    ASSERT_TRUE(exact.ok()) << exact.error().message;
    EXPECT_EQ(exact.value(), TextBytes("0123456789"));
}

TEST_F(FilesTest, WriteFileAtomicCreatesAndReplacesWithoutLeftovers) {
    for (const WriteSync sync : {WriteSync::Durable, WriteSync::Unsynced}) {
        SCOPED_TRACE(sync == WriteSync::Durable ? "durable" : "unsynced");
        const fs::path file = dir_ / "data.bin";
        ASSERT_TRUE(WriteFileAtomic(file, TextBytes("a much longer first version"), sync).ok());
        EXPECT_EQ(ReadText(file), "a much longer first version");

        // A shorter second version must not keep the tail of the first.
        ASSERT_TRUE(WriteFileAtomic(file, TextBytes("short"), sync).ok());
        EXPECT_EQ(ReadText(file), "short");

        // Writing no bytes must leave an empty regular file, not remove it.
        ASSERT_TRUE(WriteFileAtomic(file, {}, sync).ok());
        EXPECT_EQ(ReadText(file), "");
        EXPECT_TRUE(fs::is_regular_file(file));

        const std::string binary("\x00\x01\xff", 3);
        ASSERT_TRUE(WriteFileAtomic(file, TextBytes(binary), sync).ok());
        EXPECT_EQ(ReadText(file), binary);
        EXPECT_EQ(Names(dir_), (std::set<std::string>{"data.bin"}));
        // Removing the file lets the second sync mode start by creating it again, not by replacing
        // it.
        fs::remove(file);
    }
}

TEST_F(FilesTest, WriteFileAtomicReplacesAFileThatIsOpenForReading) {
    const fs::path file = dir_ / "data.bin";
    WriteText(file, "old");
    // Opened before the write on purpose. Replacing by rename leaves this stream on the old file,
    // whereas rewriting in place would change what it reads.
    std::ifstream reader(file, std::ios::binary);
    ASSERT_TRUE(WriteFileAtomic(file, TextBytes("new")).ok());
    // The open reader still sees the complete old file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old");
    EXPECT_EQ(ReadText(file), "new");
}

TEST_F(FilesTest, WriteFileAtomicWithABareFileNameWritesIntoTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    Status written = WriteFileAtomic("bare.txt", TextBytes("here"));
    // The working folder belongs to the whole process, so it is restored before any assertion can
    // return early.
    fs::current_path(before);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(ReadText(dir_ / "bare.txt"), "here");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"bare.txt"}));
}

TEST_F(FilesTest, WriteFileAtomicFailsWithoutTouchingAnything) {
    WriteText(dir_ / "plain", "plain content");
    fs::create_directories(dir_ / "folder" / "child");
    WriteText(dir_ / "folder" / "child" / "kept", "kept content");
    struct Case {
        const char* name;
        fs::path path;
    };
    // The slash row ends in an empty component, giving "folder/", a path without a file name.
    const Case cases[] = {
        {"missing folder", dir_ / "nowhere" / "file"},
        {"path is a folder", dir_ / "folder"},
        {"path is a folder with a trailing slash", dir_ / "folder" / ""},
        {"under a regular file", dir_ / "plain" / "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Status written = WriteFileAtomic(c.path, TextBytes("new"));
        ASSERT_FALSE(written.ok());
        EXPECT_FALSE(written.error().message.empty());
        // Checked after every case, so a stray file is reported under the case that left it.
        EXPECT_EQ(Names(dir_), (std::set<std::string>{"folder", "plain"}));
        EXPECT_EQ(Names(dir_ / "folder"), (std::set<std::string>{"child"}));
        EXPECT_EQ(ReadText(dir_ / "folder" / "child" / "kept"), "kept content");
        EXPECT_EQ(ReadText(dir_ / "plain"), "plain content");
        EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    }
}

TEST_F(FilesTest, WriteFileAtomicThatFailsPartWayKeepsTheOldFile) {
    const fs::path file = dir_ / "data.bin";
    WriteText(file, "old content");
    // 1 MiB against a limit of 64 KiB, so the write can begin but can't finish.
    const std::vector<std::uint8_t> big(1u << 20, 'x');
    // Declared outside the block so that the result outlives the limit, which covers just the
    // write and not the checks after it.
    Status written;
    {
        ScopedFileSizeLimit limit(64u << 10);
        ASSERT_TRUE(limit.ok());
        written = WriteFileAtomic(file, big);
    }
    ASSERT_FALSE(written.ok());
    EXPECT_FALSE(written.error().message.empty());
    EXPECT_EQ(ReadText(file), "old content");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"data.bin"}));
}

TEST_F(FilesTest, DirectoryExistsOnlyForFolders) {
    WriteText(dir_ / "plain", "x");
    // The link points back at its own parent folder. Cleanup is unaffected, since remove_all
    // deletes links without following them.
    fs::create_symlink(dir_, dir_ / "link to folder");
    EXPECT_TRUE(DirectoryExists(dir_));
    EXPECT_TRUE(DirectoryExists(dir_ / "link to folder"));
    EXPECT_FALSE(DirectoryExists(dir_ / "plain"));
    EXPECT_FALSE(DirectoryExists(dir_ / "missing"));
    // An empty path doesn't stand for the working folder.
    EXPECT_FALSE(DirectoryExists(""));
}

}  // namespace
}  // namespace dl
