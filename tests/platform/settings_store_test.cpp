/*
 * Runs SettingsStore against real files in a fresh folder per test, and checks the default paths
 * under a changed environment. The usual path is to fill one store, save it, then open a second on
 * the same file, which stands for a restart and shows what reached the disk. Around that, the
 * tests damage the file, block or cut short a save and kill a saving process, and look at three
 * things: the values, the names left in the folder and the captured log lines. Those lines pile up
 * within a test until the sink is cleared.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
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

// Lists direct children only, folders included, so a comparison with the result also catches
// leftover temporary files and stray folders.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

using testkit::ScopedFileSizeLimit;

// Owns a private folder for each test, so that Names(dir_) can be compared with an exact set.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // create_directory returns false when the name is already there, and then a new one is
        // drawn, so a test never starts in a used folder.
        do {
            dir_ = fs::temp_directory_path() /
                   ("dl-settings-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        } while (!fs::create_directory(dir_));
        file_ = dir_ / "settings.json";
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed clean-up here and doesn't throw out of
        // the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The file is read while the store is built, so opening is the load. All stores of a test
    // share log_.
    std::unique_ptr<SettingsStore> Open(const fs::path& file) {
        return std::make_unique<SettingsStore>(file, log_);
    }
    std::unique_ptr<SettingsStore> Open() { return Open(file_); }

    fs::path dir_;
    fs::path file_;
    std::shared_ptr<CapturingLogSink> sink_ = std::make_shared<CapturingLogSink>();
    Log log_{sink_};
};

using Entry = std::pair<std::string, SettingsStore::Value>;

// Covers what a text format easily loses: the int limits, control characters, an embedded NUL, a
// string that looks like a number, and an empty key.
TEST_F(SettingsStoreTest, SaveAndReloadKeepsEveryValue) {
    const std::vector<Entry> entries = {
        {"zero", 0},
        {"negative", -1},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"empty", std::string()},
        {"unicode", std::string("Gr\u00fc\u00dfe \u2713 \U0001F600 \u65e5\u672c")},
        {"escapes", std::string("quote\" backslash\\ newline\n tab\t bell\x07 slash/")},
        {"nul", std::string("a\0b", 3)},
        {"looks like a number", std::string("42")},
        {"key with \"quotes\"", 1},
        {"key\\with\\backslashes", 2},
        {"", std::string("empty key")},
        {"\u00e9t\u00e9 \U0001F3A8", 3},
    };
    auto store = Open();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) {
            store->SetInt(key, *i);
        } else {
            store->SetString(key, std::get<std::string>(value));
        }
    }
    ASSERT_TRUE(store->Save().ok());

    auto reloaded = Open();
    std::vector<Entry> expected = entries;
    // Entries() comes back sorted by key, and the keys here are unique, so sorting the pairs gives
    // the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reloaded->Entries(), expected);
    EXPECT_EQ(reloaded->GetInt("min", 0), INT_MIN);
    // The explicit length 3 is needed: without it the string would end at the NUL and hold only
    // "a".
    EXPECT_EQ(reloaded->GetString("nul", ""), std::string("a\0b", 3));
    EXPECT_TRUE(sink_->lines().empty());
}

// The text starts with a UTF-8 byte order mark and has loose spacing, both of which must load
// without a log line. The repeated key changes type as well: the string replaces the 1.
TEST_F(SettingsStoreTest, LoadsAHandWrittenFile) {
    WriteText(file_,
              "\xEF\xBB\xBF{ \"volume\" : 7,\n \"name\": \"Ann\", \"unsigned\": 12,"
              " \"dup\": 1, \"dup\": \"last wins\" }");
    auto store = Open();
    EXPECT_EQ(store->GetInt("volume", 0), 7);
    EXPECT_EQ(store->GetString("name", ""), "Ann");
    EXPECT_EQ(store->GetInt("unsigned", 0), 12);
    EXPECT_EQ(store->GetString("dup", ""), "last wins");
    EXPECT_TRUE(sink_->lines().empty());
}

// A value of the other type counts as missing for the getter, with no conversion, while HasKey
// reports the key whatever its type.
TEST_F(SettingsStoreTest, GettersFallBackToDefaultForMissingKeyOrOtherType) {
    auto store = Open();
    store->SetInt("n", 5);
    store->SetString("s", "x");

    EXPECT_EQ(store->GetInt("missing", -3), -3);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->GetString("n", "d"), "d");
    EXPECT_EQ(store->GetInt("s", 9), 9);
    EXPECT_TRUE(store->HasKey("n"));
    EXPECT_TRUE(store->HasKey("s"));
    EXPECT_FALSE(store->HasKey("missing"));
    // Lookups must match the whole key, not a prefix of it.
    EXPECT_FALSE(store->HasKey("n "));
    EXPECT_FALSE(store->HasKey(""));
}

// A key holds one value of one type, so setting the string drops the int and the other way round.
TEST_F(SettingsStoreTest, SettingReplacesTheOtherTypeAndDeleteRemovesFromTheFile) {
    auto store = Open();
    store->SetInt("k", 1);
    store->SetString("k", "v");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", ""), "v");
    store->SetInt("k", 2);
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_EQ(store->Entries(), (std::vector<Entry>{{"k", 2}}));

    store->SetInt("gone", 3);
    ASSERT_TRUE(store->Save().ok());
    store->DeleteKey("gone");
    // Deleting an unknown key does nothing and must not upset the save that follows.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("gone"));
    ASSERT_TRUE(store->Save().ok());

    auto reloaded = Open();
    EXPECT_EQ(reloaded->Entries(), (std::vector<Entry>{{"k", 2}}));
}

// The order is by byte value, so "B" (0x42) comes before "a" (0x61).
TEST_F(SettingsStoreTest, EntriesAreSortedByKey) {
    auto store = Open();
    store->SetString("b", "2");
    store->SetInt("a", 1);
    store->SetInt("c", 3);
    store->SetInt("B", 0);
    EXPECT_EQ(store->Entries(),
              (std::vector<Entry>{{"B", 0}, {"a", 1}, {"b", std::string("2")}, {"c", 3}}));
}

// Setters and deletes work in memory only. Opening a nested path must not create its folder
// either.
TEST_F(SettingsStoreTest, NothingTouchesDiskBeforeSave) {
    const fs::path nested = dir_ / "not yet" / "settings.json";
    auto store = Open(nested);
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->DeleteKey("a");
    EXPECT_FALSE(fs::exists(dir_ / "not yet"));

    WriteText(file_, "{\"a\": 1}");
    auto existing = Open();
    existing->SetInt("a", 2);
    existing->SetString("z", "new");
    existing->DeleteKey("a");
    // Comparing the raw text also shows that loading didn't rewrite the file in another layout.
    EXPECT_EQ(ReadText(file_), "{\"a\": 1}");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"settings.json"}));

    ASSERT_TRUE(existing->Save().ok());
    EXPECT_EQ(Open()->Entries(), (std::vector<Entry>{{"z", std::string("new")}}));
}

// A first start is a normal case, unlike a damaged file: no log line, and no file created.
TEST_F(SettingsStoreTest, MissingFileStartsEmptyWithoutALogLine) {
    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(sink_->lines().empty());
    EXPECT_TRUE(Names(dir_).empty());
}

struct CorruptCase {
    std::string name;
    std::string bytes;
};

// Most rows break the syntax or have a top level that isn't an object. The garbage row's length of
// 12 takes in the inner NUL and the literal's closing one. The 200000 open brackets would exhaust
// the stack of a parser that recursed without a limit. The last row is well-formed JSON and is
// refused only for its size, a little over 5 MiB.
std::vector<CorruptCase> CorruptCases() {
    return {
        {"empty file", ""},
        {"garbage bytes", std::string("\x89\xff\x00garbage\x01", 12)},
        {"truncated JSON", "{\"volume\": 3, \"na"},
        {"JSON array", "[1, 2, 3]"},
        {"JSON string", "\"volume\""},
        {"JSON number", "42"},
        {"JSON null", "null"},
        {"text after the object", "{\"a\": 1} trailing"},
        {"two objects", "{\"a\": 1}{\"b\": 2}"},
        {"invalid UTF-8 in a string", "{\"a\": \"\xff\xfe\"}"},
        {"unterminated string", "{\"a\": \"never closed}"},
        {"deep nesting", std::string(200000, '[')},
        {"too large", "{\"a\": \"" + std::string(5u << 20, 'x') + "\"}"},
    };
}

// For each case the load must give an empty store, move the damaged bytes aside unchanged and
// write one log line with both paths. A save then puts a good file in the freed place and leaves
// the copy alone.
TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideAndTheNextSaveWritesAGoodFile) {
    // The first number is always there; the optional second one leaves room for a name that is
    // already taken.
    const std::regex asideName(R"(settings\.json\.corrupt-\d+(-\d+)?)");
    for (const auto& c : CorruptCases()) {
        SCOPED_TRACE(c.name);
        const fs::path caseDir = dir_ / "case";
        // Starting each case with an empty folder makes the aside copy the only name left after
        // the load.
        fs::remove_all(caseDir);
        fs::create_directory(caseDir);
        const fs::path file = caseDir / "settings.json";
        WriteText(file, c.bytes);
        sink_->Clear();

        auto store = Open(file);
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_FALSE(fs::exists(file));

        const auto names = Names(caseDir);
        ASSERT_EQ(names.size(), 1u);
        const std::string aside = *names.begin();
        EXPECT_TRUE(std::regex_match(aside, asideName)) << aside;
        // Compared inside EXPECT_TRUE so that a failure doesn't print megabytes of binary text.
        EXPECT_TRUE(ReadText(caseDir / aside) == c.bytes) << "the aside copy lost bytes";

        ASSERT_EQ(sink_->lines().size(), 1u);
        const std::string& line = sink_->lines()[0];
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find((caseDir / aside).string()), std::string::npos) << line;

        store->SetInt("volume", 5);
        ASSERT_TRUE(store->Save().ok());
        // Drops the line about the damaged file, so the check below sees only what the reload
        // logs.
        sink_->Clear();
        auto reloaded = Open(file);
        EXPECT_EQ(reloaded->Entries(), (std::vector<Entry>{{"volume", 5}}));
        EXPECT_TRUE(sink_->lines().empty());
        EXPECT_TRUE(fs::exists(caseDir / aside));
    }
}

TEST_F(SettingsStoreTest, RepeatedCorruptionKeepsEveryAsideCopy) {
    // Several corrupt files within one second must not overwrite each other.
    const std::set<std::string> contents = {"bad one", "bad two", "bad three"};
    for (const auto& text : contents) {
        WriteText(file_, text);
        // The returned store is dropped at once; only the load matters, as it moves the file away
        // and frees the name for the next text.
        Open();
    }
    std::set<std::string> kept;
    for (const auto& name : Names(dir_)) kept.insert(ReadText(dir_ / name));
    // The three texts differ, so equal sets mean that no copy replaced another and nothing else
    // was left in the folder.
    EXPECT_EQ(kept, contents);
    EXPECT_EQ(sink_->lines().size(), 3u);
}

// Only integers in the range of int and strings survive. 2147483648 is INT_MAX + 1 and is dropped,
// not wrapped or clamped, and 2.0 is dropped because it is written as a float.
TEST_F(SettingsStoreTest, EntriesOfOtherTypesAreDroppedAndTheRestKept) {
    const std::string text = R"({
        "int": 1, "string": "s", "min": -2147483648, "max": 2147483647,
        "bool": true, "float": 1.5, "float that is whole": 2.0, "null": null,
        "array": [1], "object": {"x": 1},
        "too big": 2147483648, "too small": -2147483649, "huge": 18446744073709551615
    })";
    WriteText(file_, text);
    auto store = Open();
    EXPECT_EQ(store->Entries(),
              (std::vector<Entry>{
                  {"int", 1}, {"max", INT_MAX}, {"min", INT_MIN}, {"string", std::string("s")}}));
    ASSERT_EQ(sink_->lines().size(), 1u);
    const std::string& line = sink_->lines()[0];
    for (const char* dropped : {"bool", "float", "null", "array", "object", "too big"}) {
        EXPECT_NE(line.find(dropped), std::string::npos) << dropped << " in: " << line;
    }
    // The file is not corrupt: it stays where it is, unchanged.
    EXPECT_EQ(ReadText(file_), text);
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"settings.json"}));
}

// The log must not grow with the damage: 500 dropped entries still give one line.
TEST_F(SettingsStoreTest, ManyDroppedEntriesGiveOneLogLine) {
    std::string text = "{";
    for (int i = 0; i < 500; ++i) text += "\"k" + std::to_string(i) + "\": false,";
    text += "\"kept\": 1}";
    WriteText(file_, text);
    auto store = Open();
    EXPECT_EQ(store->Entries(), (std::vector<Entry>{{"kept", 1}}));
    EXPECT_EQ(sink_->lines().size(), 1u);
}

// A folder can't be loaded or replaced. It is not moved aside like a corrupt file, the save fails
// without a leftover, and the value stays in memory.
TEST_F(SettingsStoreTest, AFolderAtTheSettingsPathIsLeftAlone) {
    fs::create_directory(file_);
    WriteText(file_ / "inside", "keep me");
    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(sink_->lines().size(), 1u);

    store->SetInt("a", 1);
    EXPECT_FALSE(store->Save().ok());
    EXPECT_EQ(ReadText(file_ / "inside"), "keep me");
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"settings.json"}));
    EXPECT_EQ(store->GetInt("a", 0), 1);
}

TEST_F(SettingsStoreTest, SaveCreatesMissingParentFolders) {
    const fs::path nested = dir_ / "a" / "b" / "settings.json";
    auto store = Open(nested);
    store->SetString("name", "x");
    ASSERT_TRUE(store->Save().ok());
    EXPECT_EQ(Open(nested)->GetString("name", ""), "x");
}

TEST_F(SettingsStoreTest, SaveUnderARegularFileFailsAndKeepsTheValues) {
    const fs::path blocker = dir_ / "blocker";
    WriteText(blocker, "not a folder");
    // The first path has the regular file as its direct parent, the second would need a new folder
    // beneath it. Both saves must fail with a message.
    for (const fs::path& file : {blocker / "settings.json", blocker / "deeper" / "settings.json"}) {
        SCOPED_TRACE(file.string());
        auto store = Open(file);
        store->SetInt("a", 1);
        Status saved = store->Save();
        ASSERT_FALSE(saved.ok());
        EXPECT_FALSE(saved.error().message.empty());
        EXPECT_EQ(store->GetInt("a", 0), 1);
        EXPECT_EQ(ReadText(blocker), "not a folder");
        EXPECT_EQ(Names(dir_), (std::set<std::string>{"blocker"}));
    }
}

// The new content must not touch the old file until it is written completely, or the failed save
// would cost the earlier settings.
TEST_F(SettingsStoreTest, AFailedWriteLeavesTheOldFileAndALaterSaveSucceeds) {
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save().ok());
    const std::string before = ReadText(file_);

    store->SetString("big", std::string(1u << 20, 'x'));
    Status saved;
    {
        // The limit of 65536 bytes is far below the 1048576 characters of "big", so the write
        // fails partway. The inner scope lifts the limit before the checks and the second save.
        ScopedFileSizeLimit limit(64u << 10);
        ASSERT_TRUE(limit.ok());
        saved = store->Save();
    }
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(ReadText(file_), before);
    // The partly written file has to be gone as well, not only the old one intact.
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"settings.json"}));
    EXPECT_EQ(store->GetString("big", "").size(), 1u << 20);
    EXPECT_TRUE(store->unsaved()) << "the change still waits for a save";

    ASSERT_TRUE(store->Save().ok());
    EXPECT_FALSE(store->unsaved());
    EXPECT_EQ(Open()->GetString("big", "").size(), 1u << 20);
}

// unsaved() follows real changes: a fresh store and a delete that finds nothing leave it false, a
// set or a successful delete makes it true, and a good save resets it.
TEST_F(SettingsStoreTest, UnsavedTracksChangesSinceTheLastSave) {
    auto store = Open();
    EXPECT_FALSE(store->unsaved());
    store->DeleteKey("missing");
    EXPECT_FALSE(store->unsaved()) << "deleting nothing changes nothing";
    store->SetString("s", "x");
    EXPECT_TRUE(store->unsaved());
    ASSERT_TRUE(store->Save().ok());
    EXPECT_FALSE(store->unsaved());
    store->DeleteKey("s");
    EXPECT_TRUE(store->unsaved());
}

TEST_F(SettingsStoreTest, RepeatedSavesLeaveOnlyTheSettingsFile) {
    auto store = Open();
    for (int i = 0; i < 5; ++i) {
        store->SetInt("count", i);
        ASSERT_TRUE(store->Save().ok());
    }
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"settings.json"}));
    EXPECT_EQ(Open()->GetInt("count", -1), 4);
}

// Only regular files named after the settings file plus ".tmp" and digits alone are removed.
TEST_F(SettingsStoreTest, AStartRemovesOnlyTheUnfinishedSavesOfItsFile) {
    WriteText(file_, R"({"count": 3})");
    for (const char* name : {"settings.json.tmp1", "settings.json.tmp3842976511"}) WriteText(dir_ / name, "{\"cou");
    // Near misses that must stay: no digits, a letter after or before the digits, another file's
    // name, and an aside copy.
    const std::set<std::string> kept = {"settings.json", "settings.json.tmp", "settings.json.tmp12x",
                                        "settings.json.tmpx1", "other.json.tmp77", "settings.json.corrupt-5"};
    for (const std::string& name : kept) {
        if (name != "settings.json") WriteText(dir_ / name, "keep");
    }
    // This name fits the pattern, but it is a folder, so it stays.
    fs::create_directory(dir_ / "settings.json.tmp9");

    auto store = Open();
    EXPECT_EQ(store->GetInt("count", -1), 3);
    std::set<std::string> expected = kept;
    expected.insert("settings.json.tmp9");
    EXPECT_EQ(Names(dir_), expected);
    ASSERT_EQ(sink_->lines().size(), 1u);
    EXPECT_NE(sink_->lines()[0].find("removed 2 unfinished saves"), std::string::npos) << sink_->lines()[0];
}

// A process killed at any moment of a save leaves the old file or the new
// one, and the next start clears what the kill left beside it.
TEST_F(SettingsStoreTest, KillsDuringSavesLoseNothingAndLeaveNothingBehind) {
    {
        // Saves a first count, so that even a kill before the child's first save leaves a file
        // with a value in it.
        auto first = Open();
        first->SetInt("count", 0);
        ASSERT_TRUE(first->Save().ok());
    }
    // The fixed seed repeats the same waits on each run, from 1000 to 20999 microseconds; where in
    // a save the kill lands still varies.
    std::mt19937 random(17);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves its loop, so it can't run on into the rest of the test; only the
        // kill ends it. The padding grows from 0 to 4095 characters and makes the saves differ in
        // length.
        if (child == 0) {
            auto store = Open();
            for (int i = 0;; ++i) {
                store->SetInt("count", i);
                store->SetString("padding", std::string(static_cast<std::size_t>(i % 4096), 'x'));
                (void)store->Save();
            }
        }
        ::usleep(static_cast<useconds_t>(1000 + random() % 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // The child has been waited for, so nothing else writes to the folder while this store
        // loads and cleans up.
        sink_->Clear();
        auto store = Open();
        // Every count ever saved is 0 or more, so -1 would mean that the file was lost or
        // unreadable.
        EXPECT_GE(store->GetInt("count", -1), 0) << "round " << round;
        for (const std::string& name : Names(dir_)) {
            // An aside copy would fail here too, so this also rules out a half-written settings
            // file.
            EXPECT_EQ(name, "settings.json") << "round " << round;
        }
    }
}

// Each invalid byte becomes U+FFFD, the bytes EF BF BD, in values and keys alike, so the file
// stays valid UTF-8 and reloads without a log line.
TEST_F(SettingsStoreTest, InvalidUtf8IsSavedAsReplacementCharacters) {
    auto store = Open();
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xff escape.
    store->SetString("s",
                     "a\xff"
                     "b");
    store->SetInt("key\xfe", 1);
    ASSERT_TRUE(store->Save().ok());
    auto reloaded = Open();
    EXPECT_EQ(reloaded->GetString("s", ""),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(reloaded->GetInt("key\xEF\xBF\xBD", 0), 1);
    EXPECT_TRUE(sink_->lines().empty());
}

// Sets or unsets environment variables for one test and restores them after.
class ScopedEnv {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        // Only the first Set of a name records the old value; a second one would otherwise save
        // the test's own value as the original.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    // nullopt marks a variable that was unset, so the destructor removes it and doesn't set it to
    // "".
    std::map<std::string, std::optional<std::string>> saved_;
};

// An XDG_DATA_HOME that is unset, empty or relative is passed over in favour of HOME, and an unset
// or empty HOME leads to the working folder.
TEST(DefaultDataDirTest, FollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/dressloft"},
        {"/x/data/", "/home/u", "/x/data/dressloft"},
        {std::nullopt, "/home/u", "/home/u/.local/share/dressloft"},
        {"", "/home/u", "/home/u/.local/share/dressloft"},
        {"relative/data", "/home/u", "/home/u/.local/share/dressloft"},
        {"/x/data", std::nullopt, "/x/data/dressloft"},
        {std::nullopt, std::nullopt, "./dressloft-data"},
        {std::nullopt, "", "./dressloft-data"},
        {"", "", "./dressloft-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg.value_or("<unset>") +
                     " HOME=" + c.home.value_or("<unset>"));
        // Created inside the loop, so each case puts the real environment back before the next one
        // starts.
        ScopedEnv env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        // Both sides are normalised, so "./dressloft-data" equals "dressloft-data" and a doubled
        // slash makes no difference.
        EXPECT_EQ(DefaultDataDir().lexically_normal(), c.expected.lexically_normal());
    }
    EXPECT_EQ(SettingsFile("/d"), fs::path("/d/settings.json"));
}

}  // namespace
}  // namespace dl
