/*
 * Runs the program in the first mode that fits: a script, an unattended loop of fixed-length
 * frames, or the real-time window loop. The app must have started before a mode is picked, and a
 * script wins over the headless options when both are given.
 */
#include "app/RunApp.h"

#include <filesystem>
#include <iostream>
#include <limits>
#include <string>

#include "app/App.h"
#include "app/QuitSignals.h"
#include "app/RealTimeLoop.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/ScriptVerbs.h"
#include "platform/Files.h"

namespace dl {
namespace {

int RunScriptFile(App& app, const std::filesystem::path& file, float fixedDt) {
    auto text = ReadFileBytes(file);
    if (!text) {
        std::cerr << "script: " << text.error().message << "\n";
        return 2;
    }
    // The whole text is parsed before the first command runs, so a syntax error on the last line
    // still means that no part of the script is carried out.
    auto commands = ParseScript(std::string(text->begin(), text->end()));
    if (!commands) {
        std::cerr << "script " << file.string() << ": " << commands.error().message << "\n";
        return 2;
    }
    const ScriptStops stops{.quit = [&app] { return app.quitRequested(); },
                            .interrupted = [] { return QuitSignals::Received() != 0; }};
    if (auto run = RunScript(commands.value(), AppVerbs(app, fixedDt), stops); !run) {
        std::cerr << "script " << file.string() << ": " << run.error().message << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

int RunApp(const Options& options) {
    QuitSignals::Install();
    App app(options);
    if (auto st = app.Start(); !st) {
        std::cerr << st.error().message << "\n";
        return 2;
    }
    if (options.script) return RunScriptFile(app, *options.script, options.fixedDt);
    if (options.headless || options.noDraw) {
        while (!app.quitRequested()) app.Frame(options.fixedDt);
        return 0;
    }
    // The condition never holds and the time limit is infinite, so here the loop ends when the
    // program quits.
    RunRealTime(app, [] { return false; }, std::numeric_limits<double>::infinity());
    return 0;
}

}  // namespace dl
