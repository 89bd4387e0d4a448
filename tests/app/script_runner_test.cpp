// The script runner over a verb table: commands go to their verbs' handlers
// in order, the first error stops the run with its line, a quit ends it
// early as a success, and every verb a script may hold has a handler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/ScriptVerbs.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

std::vector<ScriptCommand> Parse(const std::string& script) {
    auto commands = ParseScript(script);
    EXPECT_TRUE(commands.ok()) << commands.error().message;
    return commands.ok() ? commands.value() : std::vector<ScriptCommand>{};
}

// A table whose verbs write down what ran; "frames" fails when asked for 9.
class Recorder {
public:
    VerbTable Verbs() {
        auto record = [this](const ScriptCommand& c) {
            ran.push_back(c.verb);
            return Status{};
        };
        return {{"wait", record},
                {"key", record},
                {"frames", [this](const ScriptCommand& c) -> Status {
                     ran.push_back(c.verb);
                     if (c.number == 9) return Error{"nine frames are too many"};
                     return {};
                 }}};
    }
    ScriptStops Stops() {
        return {.quit = [this] { return quitAfter >= 0 && static_cast<int>(ran.size()) >= quitAfter; },
                .interrupted = [this] { return interrupted; }};
    }

    std::vector<std::string> ran;
    int quitAfter = -1;  // commands run before the program quits; -1: never
    bool interrupted = false;
};

TEST(ScriptRunner, RunsEachCommandThroughItsVerbUntilTheFirstError) {
    const struct Case {
        const char* name;
        const char* script;
        const char* error;  // empty: the run succeeds
        std::vector<std::string> ran;
    } cases[] = {
        {"in order", "wait 1\n# note\nkey back\nframes 2\n", "", {"wait", "key", "frames"}},
        {"a handler's error names its line", "wait 1\n\nframes 9\nkey back\n",
         "line 3: nine frames are too many", {"wait", "frames"}},
        {"a verb without a handler", "wait 1\nclick 1 2\nkey back\n", "line 2: unknown command 'click'",
         {"wait"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        const Status run = RunScript(Parse(c.script), recorder.Verbs(), recorder.Stops());
        EXPECT_EQ(run.ok() ? "" : run.error().message, c.error);
        EXPECT_EQ(recorder.ran, c.ran);
    }
}

TEST(ScriptRunner, AQuitEndsTheRunAsASuccess) {
    Recorder recorder;
    recorder.quitAfter = 1;
    EXPECT_TRUE(RunScript(Parse("wait 1\nframes 9\nkey back\n"), recorder.Verbs(), recorder.Stops()).ok());
    EXPECT_EQ(recorder.ran, std::vector<std::string>{"wait"});
}

TEST(ScriptRunner, WhileInterruptedAnErrorIsNoFaultOfTheScript) {
    Recorder recorder;
    recorder.interrupted = true;
    recorder.quitAfter = 2;
    const auto commands = Parse("frames 9\nclick 1 2\nkey back\nwait 1\n");
    EXPECT_TRUE(RunScript(commands, recorder.Verbs(), recorder.Stops()).ok());
    EXPECT_EQ(recorder.ran, (std::vector<std::string>{"frames", "key"}));
}

TEST(ScriptRunner, TheProgramHasAHandlerForEveryVerbAScriptMayHold) {
    const auto commands =
        Parse("wait 1\nframes 1\nwait-real 0\nwait-for Done 1\nclick 1 2\ndrag 1 2 3 4\ntap-figure 0\n"
              "click-handler Go\nhold-handler Go\nrelease-handler Go 1\nkey back\ntype hi\nad close\n"
              "ad finish\nscreenshot a.png\ndump -\n");
    ASSERT_EQ(commands.size(), 16u);
    testkit::TempDir dir("dl-verbs");
    Options options;
    options.assetsDir = DL_TEST_ASSETS;
    options.dataDir = dir.path();
    App app(options);  // the table only holds it; nothing runs
    const VerbTable verbs = AppVerbs(app, 1.0f / 60.0f);
    for (const ScriptCommand& c : commands) EXPECT_TRUE(verbs.contains(c.verb)) << c.verb;
}

}  // namespace
}  // namespace dl
