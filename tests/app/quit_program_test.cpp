// The program ended from outside while it runs: a logout or Ctrl-C ends it
// like a normal exit, and a kill loses nothing that was already shown as
// done.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Each test starts the program, lets the script report through the file "ready" that it has
// reached the right moment, then ends the program or lets it finish, and reads what is left in the
// data folder. Start returns while the program is still running, so Wait has to come before the
// settings are checked.
class ProgramQuit : public ::testing::Test {
protected:
    // Starts the main scene with `script`, which is to write the file
    // "ready" when the moment to stop it has come.
    std::unique_ptr<testkit::DressloftProcess> Start(const std::string& script, const std::string& mode = "--no-draw") {
        testkit::WriteTextFile(dir_ / "script.txt", script);
        std::vector<std::string> env = {"XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                        "XDG_CACHE_HOME=" + (dir_ / "cache").string()};
        // Mesa's driver keeps memory until the process ends; that is not ours.
        if (mode == "--headless") env.push_back("ASAN_OPTIONS=detect_leaks=0");
        return std::make_unique<testkit::DressloftProcess>(
            std::vector<std::string>{mode, "--scene", "Main", "--ads", "none", "--seed", "7", "--data-dir",
                                     data().string(), "--storage-root", (dir_ / "storage").string(),
                                     "--pictures-dir", (dir_ / "pictures").string(), "--script",
                                     (dir_ / "script.txt").string()},
            env);
    }
    bool WaitUntilReady() {
        // 600 polls 50 ms apart give the program about 30 seconds to get there.
        for (int i = 0; i < 600; ++i) {
            if (fs::exists(dir_ / "ready")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The dump serves only as a marker: its presence is checked and its contents are never read.
    std::string Ready() const { return "dump " + (dir_ / "ready").string() + "\n"; }
    // A missing or cut-off file gives a discarded value, which fails is_object() instead of
    // throwing.
    json Settings() {
        std::ifstream in(data() / "settings.json");
        return json::parse(in, nullptr, false);
    }
    fs::path data() const { return dir_.path() / "data"; }

    testkit::TempDir dir_{"dl-quit"};
};

TEST_F(ProgramQuit, TermAndIntEndTheRunLikeANormalExit) {
    const struct {
        int signal;
        const char* name;
        const char* mode;
    } cases[] = {
        {SIGTERM, "SIGTERM", "--no-draw"},
        {SIGINT, "SIGINT", "--no-draw"},
        {SIGTERM, "SIGTERM", "--headless"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.mode);
        // The cases share dir_. A "ready" left by the case before would end the wait at once, and
        // the signal could arrive before the new program had run its script.
        fs::remove(dir_ / "ready");
        // The 60 second wait outlasts the polling, so the script cannot run out before the signal
        // is sent.
        auto program = Start(Ready() + "wait-real 60\n", c.mode);
        ASSERT_TRUE(WaitUntilReady());
        program->Signal(c.signal);
        const testkit::ProgramRun r = program->Wait();
        // Zero means that the program caught the signal and exited by itself, not that the signal
        // killed it.
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(std::string("quitting on ") + c.name), std::string::npos) << r.err;
        EXPECT_TRUE(Settings().is_object());
        // The settings file must be alone: a temporary file left by the save would show up here.
        EXPECT_EQ(testkit::EntryNames(data()), std::set<std::string>{"settings.json"});
    }
}

TEST_F(ProgramQuit, AStartClearsWhatAKilledSaveLeftBehind) {
    fs::create_directories(data());
    testkit::WriteTextFile(data() / "settings.json", R"({"play_count": 4})");
    // Stands for a save cut off halfway: a temporary file with broken JSON beside the intact
    // settings.
    testkit::WriteTextFile(data() / "settings.json.tmp123456", R"({"play_co)");
    auto program = Start("frames 2\n" + Ready());
    const testkit::ProgramRun r = program->Wait();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(testkit::EntryNames(data()), std::set<std::string>{"settings.json"});
    // The start counts itself on top of the stored 4, which shows that the intact file was the one
    // read.
    EXPECT_EQ(Settings()["play_count"], 5);
}

TEST_F(ProgramQuit, AFavouriteSurvivesAKillRightAfterItIsAdded) {
    // Skin 13: page 1, slot 4.
    auto program = Start("click-handler ButtonNextPressed\ntap-figure 4\nframes 2\n"
                         "click-handler ButtonAddFavoritePressed\n" +
                         Ready() + "wait-real 60\n");
    ASSERT_TRUE(WaitUntilReady());
    // SIGKILL cannot be caught, so no code runs at exit to save anything. The favourite has to be
    // on disk already when the script goes on to write "ready".
    program->Signal(SIGKILL);
    EXPECT_EQ(program->Wait().signal, SIGKILL);
    EXPECT_EQ(Settings()["favorited_ids"], "13");
}

}  // namespace
}  // namespace dl
