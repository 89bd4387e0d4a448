// Scripted runs of the program: script errors, dumps, screenshots, and the
// animation preview driven the way a user drives it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "tests/support/Program.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

using nlohmann::json;
using testkit::RunDressloft;
using testkit::TempDir;

TEST(ScriptParse, AcceptsEveryCommandAndSkipsCommentsAndBlankLines) {
    auto s = ParseScript(
        "# a comment\n\nwait 0.5\nframes 3\nclick 10 20.5\nclick-handler Go\nhold-handler Go\n"
        "release-handler Go\nkey back\ntype hello  world\nscreenshot a.png\ndump -\r\n");
    ASSERT_TRUE(s.ok()) << s.error().message;
    ASSERT_EQ(s->size(), 10u);
    EXPECT_EQ(s.value()[0].line, 3);
    EXPECT_EQ(s.value()[0].number, 0.5);
    EXPECT_EQ(s.value()[2].y, 20.5f);
    EXPECT_EQ(s.value()[7].args[0], "hello  world");
    EXPECT_EQ(s.value()[9].args[0], "-");
}

TEST(ScriptParse, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 2\nfly away\n", "line 2: unknown command 'fly'"},
        {"wait\n", "line 1: wait needs one number"},
        {"wait -1\n", "line 1: wait needs one number"},
        {"frames 1.5\n", "line 1: frames needs a whole number"},
        {"\nclick 1\n", "line 2: click needs X and Y"},
        {"click a b\n", "line 1: click needs X and Y"},
        {"key home\n", "line 1: key takes one key name: back"},
        {"type   \n", "line 1: type needs some text"},
        {"dump\n", "line 1: dump needs one argument"},
    };
    for (const auto& c : cases) {
        auto s = ParseScript(c.script);
        ASSERT_FALSE(s.ok()) << c.script;
        EXPECT_NE(s.error().message.find(c.message), std::string::npos) << s.error().message;
    }
}

class ScriptedRun : public ::testing::Test {
protected:
    std::string WriteScript(const std::string& text) {
        const auto path = dir_ / "script.txt";
        testkit::WriteTextFile(path, text);
        return path.string();
    }
    testkit::ProgramRun Run(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> words = {"--data-dir", (dir_ / "data").string(), "--seed", "7",
                                          "--script", WriteScript(script)};
        words.insert(words.end(), extra.begin(), extra.end());
        return RunDressloft(words);
    }
    json ReadJson(const std::string& name) {
        std::ifstream in(dir_ / name);
        return json::parse(in, nullptr, false);
    }
    TempDir dir_{"dl-script"};
};

TEST_F(ScriptedRun, ARuntimeErrorStopsWithTheLineAndStatusTwo) {
    auto r = Run("frames 2\nclick-handler NoSuchHandler\nframes 1\n", {"--no-draw", "--scene", "Preview"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2: no active button is bound to NoSuchHandler"), std::string::npos)
        << r.err;
}

TEST_F(ScriptedRun, ScreenshotWithoutDrawingIsAClearError) {
    auto r = Run("screenshot " + (dir_ / "s.png").string() + "\n", {"--no-draw", "--scene", "Preview"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1: screenshot: nothing is drawn"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "s.png"));
}

TEST_F(ScriptedRun, AMissingSceneOrScriptFailsToStart) {
    EXPECT_EQ(RunDressloft({"--no-draw", "--scene", "Nowhere", "--data-dir", (dir_ / "d").string()}).status, 2);
    auto r = RunDressloft({"--no-draw", "--script", (dir_ / "none.txt").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("none.txt"), std::string::npos);
}

TEST_F(ScriptedRun, DumpDescribesTheSceneAndTheScriptEndsWithStatusZero) {
    auto r = Run("wait 0.5\ndump " + (dir_ / "d.json").string() + "\n", {"--no-draw", "--scene", "Preview"});
    ASSERT_EQ(r.status, 0) << r.err;
    json d = ReadJson("d.json");
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"], "Preview");
    EXPECT_NEAR(d["time"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(d["objects"]["Figure"]["activeInHierarchy"], true);
    EXPECT_EQ(d["objects"]["Main Camera"]["position"].size(), 3u);
    EXPECT_EQ(d["texts"]["Canvas/Title"], "Animations");
    EXPECT_EQ(d["components"]["Main Camera#Blue_CameraControll"]["new_Position"], "Figure");
    EXPECT_EQ(d["components"]["Figure#CubeDude"]["skinName"], "Skins/0");
    EXPECT_FALSE(d["components"].contains("Figure#MeshRenderer"));  // platform classes stay out
    EXPECT_EQ(d["animators"]["Figure"]["clip"], "Idle");
    EXPECT_TRUE(d["log"].is_array());
}

}  // namespace
}  // namespace dl
