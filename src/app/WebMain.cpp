// dressloft in the browser: the page's address gives the options, the
// persistent folder is loaded, then the browser's animation frames run the
// app, one App::Frame each. A script (?script=…, the program's script
// commands) runs over the frames as it does on the desktop; its dumps go to
// the console. Nothing here blocks: a wall-clock wait of a script is carried
// over the animation frames.
//
// The page's address: ?scene=NAME&ads=none|all&seed=N&fixed-dt=S&set=K=V
// (repeated)&window=WxH&script=TEXT, each as the option of the same name
// (Options.h); the script is its text. Other parameters are left to the
// page; Module.dlScript(TEXT) queues more commands once the app runs, and
// window.dlDrawFrames(N) draws N frames at once and says how many ms they
// took (bench/web/compare.mjs). The
// console gets one line "dressloft: started" once the first frame
// is drawn (Module.dlStartedAt holds when, in ms since navigation), and a
// script ends with "script: done" or "script: failed: …".

#include <emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "app/RealTimeLoop.h"
#include "app/Script.h"
#include "app/ScriptVerbs.h"
#include "platform/web/WebStorage.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";
constexpr const char* kWebConfig = "/assets/config/web.json";

// The page's query as [[key, value], ...].
EM_JS(char*, dl_page_query, (), {
    const pairs = Array.from(new URLSearchParams(window.location.search));
    const text = JSON.stringify(pairs);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// The browser's back button: the page keeps one history entry of its own
// above the one it was opened at; going back from it counts a back press
// and puts the entry back.
EM_JS(void, dl_trap_back_button, (), {
    Module.dlBackPresses = 0;
    history.pushState({dressloft : true}, "");
    window.addEventListener("popstate", () => {
        Module.dlBackPresses++;
        history.pushState({dressloft : true}, "");
    });
});

EM_JS(int, dl_take_back_presses, (), {
    const n = Module.dlBackPresses || 0;
    Module.dlBackPresses = 0;
    return n;
});

EM_JS(void, dl_fix_canvas_size, (int width, int height), {
    const canvas = Module.canvas;
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
});

EM_JS(void, dl_page_message, (const char* text), {
    if (Module.dlShowMessage) Module.dlShowMessage(UTF8ToString(text));
});

EM_JS(void, dl_console, (const char* text), { console.log(UTF8ToString(text)); });

// The first frame is drawn: the time since navigation stays on the page
// for whoever measures it.
EM_JS(void, dl_started, (), {
    Module.dlStartedAt = performance.now();
    console.log("dressloft: started");
});

struct PageStart {
    std::vector<std::string> args;
    std::optional<std::string> script;
    std::optional<std::string> window;
};

PageStart ReadPageQuery() {
    char* raw = dl_page_query();
    const nlohmann::json pairs = nlohmann::json::parse(raw, nullptr, false);
    std::free(raw);
    PageStart start;
    if (!pairs.is_array()) return start;
    for (const auto& pair : pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
        const std::string key = pair[0].get<std::string>();
        const std::string value = pair[1].get<std::string>();
        if (key == "script") {
            start.script = value;
        } else if (key == "window") {
            start.window = value;
        } else if (key == "scene" || key == "ads" || key == "seed" || key == "fixed-dt" || key == "set") {
            start.args.push_back("--" + key);
            start.args.push_back(value);
        }
    }
    return start;
}

// The app, its script if any, and the pace of the animation frames.
class WebRunner {
public:
    explicit WebRunner(const dl::Options& options) : app_(options), fixedDt_(options.fixedDt) {}

    dl::Status Start() {
        if (auto started = app_.Start(); !started) return started;
        verbs_ = dl::AppVerbs(app_, fixedDt_, [this](dl::RealTimeWait wait) {
            wait_ = std::move(wait);
            waitStart_ = emscripten_get_now();
            return dl::Status{};
        });
        last_ = emscripten_get_now();
        return {};
    }

    // Runs these commands after any still to run.
    void Queue(std::vector<dl::ScriptCommand> commands) {
        script_.insert(script_.end(), std::make_move_iterator(commands.begin()),
                       std::make_move_iterator(commands.end()));
        scripted_ = true;
    }

    void AnimationFrame() {
        const double now = emscripten_get_now();
        const float dt = std::min(static_cast<float>((now - last_) / 1000.0), dl::MAX_FRAME_DT);
        last_ = now;
        if (scripted_) {
            StepScript(dt);
        } else {
            dl::ScriptedInput input;
            input.backKey = dl_take_back_presses() > 0;
            app_.Frame(dt, input);
        }
        storage_->Sync();
        if (!started_) {
            started_ = true;
            dl_started();
        }
        if (app_.quitRequested()) Quit();
    }

    void SetStorage(dl::WebStorage& storage) { storage_ = &storage; }

    // For measuring: `count` frames of the fixed step back to back, then
    // one pixel read back, so that the GL has drawn them all; the
    // milliseconds that took.
    double DrawFrames(int count) {
        const double start = emscripten_get_now();
        for (int i = 0; i < count; ++i) app_.Frame(fixedDt_);
        GLubyte pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return emscripten_get_now() - start;
    }

private:
    // A wall-clock wait takes one frame a call; any other command runs
    // whole, its frames at the fixed step, and hands back to the browser, so
    // that the page's timers, fetches and storage move on between commands.
    void StepScript(float dt) {
        if (wait_) {
            const bool timedOut = (emscripten_get_now() - waitStart_) / 1000.0 > wait_->seconds;
            if (!wait_->done() && !timedOut && !app_.quitRequested()) {
                app_.Frame(dt);
                return;
            }
            const dl::Status ended = wait_->done() ? dl::Status{} : wait_->expired();
            const int line = script_[next_ - 1].line;
            wait_.reset();
            if (!ended) return Fail(line, ended.error().message);
        }
        if (next_ >= script_.size() || app_.quitRequested()) {
            dl_console("script: done");
            scripted_ = false;
            return;
        }
        const dl::ScriptCommand& command = script_[next_++];
        const auto verb = verbs_.find(command.verb);
        const dl::Status ran = verb != verbs_.end() ? verb->second(command)
                                                    : dl::Status(dl::Error{"unknown command '" + command.verb + "'"});
        if (!ran) Fail(command.line, ran.error().message);
    }

    // Drops the rest of the commands queued.
    void Fail(int line, const std::string& message) {
        dl_console(("script: failed: line " + std::to_string(line) + ": " + message).c_str());
        next_ = script_.size();
        scripted_ = false;
    }

    void Quit() {
        storage_->Sync();
        emscripten_cancel_main_loop();
        dl_page_message("Dressloft has closed. Reload the page to play again.");
    }

    dl::App app_;
    float fixedDt_;
    dl::WebStorage* storage_ = nullptr;
    bool scripted_ = false;
    std::vector<dl::ScriptCommand> script_;
    std::size_t next_ = 0;
    dl::VerbTable verbs_;
    std::optional<dl::RealTimeWait> wait_;
    double waitStart_ = 0;
    double last_ = 0;
    bool started_ = false;
};

// What lives as long as the page: made once, never destroyed (the runtime
// outlives main()).
struct Page {
    dl::Options options;
    std::optional<std::string> script;
    std::unique_ptr<dl::WebStorage> storage;
    std::unique_ptr<WebRunner> runner;
};

void Fatal(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    dl_page_message(("Dressloft cannot start: " + message).c_str());
}

void RunFrame(void* page) { static_cast<Page*>(page)->runner->AnimationFrame(); }

// Module.dlScript(text): more script commands for the running app, for a
// test that drives the page by hand too and asks for a dump now and then.
EM_JS(void, dl_expose_script_entry, (void* runner), {
    Module.dlScript = (text) => {
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        Module._dl_queue_script(runner, copy);
        _free(copy);
    };
    window.dlDrawFrames = (count) => Module._dl_draw_frames(runner, count);
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE double dl_draw_frames(void* runner, int count) {
    return static_cast<WebRunner*>(runner)->DrawFrames(count);
}

namespace {

// A script's text, parsed and queued; a script that does not parse fails
// whole.
void QueueScript(WebRunner& runner, const std::string& text) {
    auto commands = dl::ParseScript(text);
    if (!commands) return dl_console(("script: failed: " + commands.error().message).c_str());
    runner.Queue(std::move(commands.value()));
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void dl_queue_script(void* runner, const char* text) {
    QueueScript(*static_cast<WebRunner*>(runner), text);
}

namespace {

void StartApp(Page& page) {
    page.runner = std::make_unique<WebRunner>(page.options);
    page.runner->SetStorage(*page.storage);
    if (auto started = page.runner->Start(); !started) return Fatal(started.error().message);
    if (page.script) QueueScript(*page.runner, *page.script);
    dl_trap_back_button();
    dl_expose_script_entry(page.runner.get());
    emscripten_set_main_loop_arg(&RunFrame, &page, 0, false);
}

}  // namespace

int main() {
    PageStart start = ReadPageQuery();
    std::vector<std::string> args = {"--assets", kAssets, "--data-dir", kData, "--config", kWebConfig};
    args.insert(args.end(), start.args.begin(), start.args.end());

    auto* page = new Page();
    if (start.window) {
        args.insert(args.end(), {"--window", *start.window});
    } else {
        double width = 0, height = 0;
        emscripten_get_element_css_size("#canvas", &width, &height);
        args.insert(args.end(), {"--window", std::to_string(std::max(64, static_cast<int>(width))) + "x" +
                                                 std::to_string(std::max(64, static_cast<int>(height)))});
    }
    auto options = dl::ParseOptions(args, "/dressloft");
    if (!options) {
        Fatal(options.error().message);
        return 0;
    }
    page->options = options.value();
    if (start.window) dl_fix_canvas_size(page->options.window.x, page->options.window.y);
    page->script = std::move(start.script);

    page->storage = std::make_unique<dl::WebStorage>(kData);
    page->storage->Load([page](const dl::Status& loaded) {
        if (!loaded) std::fprintf(stderr, "saved data not loaded: %s\n", loaded.error().message.c_str());
        StartApp(*page);
    });
    return 0;
}
