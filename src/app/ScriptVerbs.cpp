/*
 * Carries out script commands by building ScriptedInput values and passing them to App::Frame, so
 * clicks, text and keys enter the app the way a frame's input does. Verbs that aim at something on
 * screen first lay the scene out or set the picker's viewport, then turn the target into a window
 * pixel and press there. Real-time waits go to a waiter given from outside, while the ad,
 * screenshot and dump verbs act on the app's services without running a frame. The methods share
 * one object, which is copied into the handlers of the verb table.
 */
#include "app/ScriptVerbs.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Dump.h"
#include "app/RealTimeLoop.h"
#include "main/SceneMainManager.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/desktop/HouseAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "skin/CubeDude.h"
#include "skin/FigureBounds.h"

namespace dl {
namespace {

// The centre of catalogue figure `slot`'s screen rectangle (the dump's),
// for the scene's main controller.
Result<glm::vec2> FigureScreenPoint(Scene& scene, const CameraPicker& picker, int slot) {
    // The first main controller found decides: its errors are returned at once and no further
    // component is looked at.
    for (Component* c : scene.AllComponents()) {
        const auto* controller = dynamic_cast<const SceneMainManager*>(c);
        if (!controller) continue;
        const std::vector<CubeDude*>& figures = controller->catalogueFigures();
        // Slots count from 0, so a page with 6 figures takes 0 to 5. Negative slots were already
        // refused by the parser.
        if (slot >= static_cast<int>(figures.size())) {
            return Error{"no figure in slot " + std::to_string(slot) + " (the page has " +
                         std::to_string(figures.size()) + ")"};
        }
        // A slot can hold a null pointer. It is reported like a figure that is switched off, and
        // must be caught before FigureCorners dereferences it below.
        SceneObject* figure = figures[slot] ? &figures[slot]->gameObject() : nullptr;
        if (!figure || !figure->activeInHierarchy()) {
            return Error{"the figure in slot " + std::to_string(slot) + " is not shown"};
        }
        auto rect = picker.ScreenRectOf(scene, FigureCorners(*figures[slot]));
        if (!rect) return Error{"the figure in slot " + std::to_string(slot) + " is not in view"};
        return rect->center();
    }
    return Error{"this scene has no main controller with catalogue figures"};
}

// Keeps nothing from one command to the next besides what it was built with. Copies of it
// therefore behave alike, and act on the same App through the reference.
class Verbs {
public:
    Verbs(App& app, float fixedDt, RealTimeWaiter waiter) : app_(app), dt_(fixedDt), waiter_(std::move(waiter)) {}

    Status Wait(const ScriptCommand& c) {
        // Rounds up, so a part of a frame counts as one: 0.6 s with frames of 0.25 s is 2.4, hence
        // 3 frames. The small subtraction absorbs float error: 0.5 s over 0.02f comes to about
        // 25.0000006, which would otherwise round up to 26 in place of 25. Zero seconds runs no
        // frame.
        return RunFrames(static_cast<long>(std::ceil(c.number / dt_ - 1e-6)));
    }
    Status Frames(const ScriptCommand& c) { return RunFrames(static_cast<long>(c.number)); }
    Status WaitReal(const ScriptCommand& c) {
        // Nothing can end this wait early except a quit, and running out of time is its normal
        // end, so `expired` reports success.
        return waiter_({[] { return false; }, c.number, [] { return Status{}; }});
    }
    Status WaitFor(const ScriptCommand& c);
    Status Click(const ScriptCommand& c) { return ClickAt({c.x, c.y}); }
    Status TapFigure(const ScriptCommand& c);
    Status Drag(const ScriptCommand& c);
    // click-handler, hold-handler and release-handler.
    Status Handler(const ScriptCommand& c);
    // The centre of the first active button bound to the command's handler
    // (and argument), laid out now; an Error when none is or it is covered.
    Result<glm::vec2> LocateButton(const ScriptCommand& c);
    Status Ad(const ScriptCommand& c);
    // The command is not looked at, since the parser lets through no key but back.
    Status Key(const ScriptCommand&) {
        ScriptedInput in;
        in.backKey = true;
        app_.Frame(dt_, in);
        return {};
    }
    Status Type(const ScriptCommand& c) {
        ScriptedInput in;
        in.text = c.args[0];
        app_.Frame(dt_, in);
        return {};
    }
    Status Drop(const ScriptCommand& c) {
        ScriptedInput in;
        in.drop = c.args[0];
        app_.Frame(dt_, in);
        return {};
    }
    Status Screenshot(const ScriptCommand& c);
    Status Dump(const ScriptCommand& c);

private:
    Status RunFrames(long count) {
        // A quit is tested before each frame and cuts the count short without an error; the runner
        // then sees the quit and ends the script.
        for (long i = 0; i < count && !app_.quitRequested(); ++i) app_.Frame(dt_);
        return {};
    }
    // Press and release go into two frames in a row, so the app runs one frame with the press
    // before the release comes.
    Status ClickAt(glm::vec2 at) {
        ScriptedInput press;
        press.press = at;
        ScriptedInput release;
        release.release = at;
        app_.Frame(dt_, press);
        app_.Frame(dt_, release);
        return {};
    }

    App& app_;
    float dt_;
    RealTimeWaiter waiter_;
};

Status Verbs::WaitFor(const ScriptCommand& c) {
    // The label text is captured by value, not through `c`, because a waiter may keep the wait and
    // ask again after this method has returned. The scene is fetched anew on each call, so the
    // wait carries on across a scene change.
    auto shown = [&app = app_, text = c.args[0]] {
        for (Component* component : app.engine().scene()->AllComponents()) {
            auto* label = dynamic_cast<Text*>(component);
            if (label && label->text == text && label->gameObject().activeInHierarchy()) return true;
        }
        return false;
    };
    auto expired = [&app = app_, text = c.args[0], seconds = c.number]() -> Status {
        // Called for a quit as well as for a time-out, so the two are told apart here to give the
        // right message.
        if (app.quitRequested()) return Error{"wait-for \"" + text + "\": the program quit"};
        return Error{"wait-for: no active label showed \"" + text + "\" within " + std::to_string(seconds) +
                     " s"};
    };
    return waiter_({shown, c.number, expired});
}

Status Verbs::TapFigure(const ScriptCommand& c) {
    CameraPicker& picker = app_.services().picker();
    // The viewport is set before the rectangle is asked for, so that the point found belongs to
    // the window's present size.
    picker.SetViewport(app_.services().windowSize());
    auto at = FigureScreenPoint(*app_.engine().scene(), picker, static_cast<int>(c.number));
    if (!at) return Error{"tap-figure: " + at.error().message};
    return ClickAt(at.value());
}

Status Verbs::Drag(const ScriptCommand& c) {
    constexpr int kSteps = 8;
    const glm::vec2 from{c.x, c.y}, to{c.x2, c.y2};
    ScriptedInput press;
    press.press = from;
    app_.Frame(dt_, press);
    for (int i = 1; i <= kSteps; ++i) {
        ScriptedInput move;
        // The division is done in float; in whole numbers it would give 0 until the last step.
        // Dragging from x 0 to x 80 moves to 10, 20 and so on up to 80, so the pointer is already
        // at the end point when the release comes. With the press and the release, a drag takes 10
        // frames.
        move.move = from + (to - from) * (static_cast<float>(i) / kSteps);
        app_.Frame(dt_, move);
    }
    ScriptedInput release;
    release.release = to;
    app_.Frame(dt_, release);
    return {};
}

Result<glm::vec2> Verbs::LocateButton(const ScriptCommand& c) {
    Scene& scene = *app_.engine().scene();
    UiSystem& ui = app_.services().ui();
    const glm::vec2 window = app_.services().windowSize();
    // The layout is done first because the button rectangles and the hit test below are read from
    // it, with the banner's space taken into account.
    ui.Layout(scene, window, app_.services().ads().BannerSpace(window));
    std::optional<int> argument;
    // Whether an argument was given is read from the word count, because `number` is 0 in both
    // cases when the argument is 0 or absent.
    if (c.args.size() > 1) argument = static_cast<int>(c.number);
    const std::string bound = c.args[0] + (argument ? " with argument " + c.args[1] : "");
    auto spots = ui.FindButtonsBoundTo(scene, c.args[0], argument);
    if (spots.empty()) return Error{"no active button is bound to " + bound};
    const auto& spot = spots.front();
    const glm::vec2 centre = spot.rect.center();
    SceneObject* top = ui.TopmostAt(scene, centre);
    SceneObject& target = spot.button->gameObject();
    bool inside = false;
    // Walks from the topmost object at the centre up through its parents. A label or an icon lying
    // inside the button thus counts as the button, while a panel drawn over it does not. With no
    // object at that point the loop does not run and the button is refused.
    for (SceneObject* o = top; o; o = o->parent()) inside = inside || o == &target;
    if (!inside) {
        return Error{"the button bound to " + bound + " (" + target.Path() + ") is covered by " +
                     (top ? top->Path() : std::string("nothing"))};
    }
    return centre;
}

Status Verbs::Handler(const ScriptCommand& c) {
    auto centre = LocateButton(c);
    if (!centre) return centre.error();
    ScriptedInput in;
    // hold-handler sends only this press, so the frames of the commands after it run until a
    // release-handler sends the matching release.
    if (c.verb != "release-handler") in.press = centre.value();
    if (c.verb == "release-handler") in.release = centre.value();
    app_.Frame(dt_, in);
    if (c.verb == "click-handler") {
        // Released where the button is now: the scene's first frame can
        // move it (the banner's strip is kept from its start on).
        ScriptedInput up;
        auto now = LocateButton(c);
        // The press may have hidden, covered or removed the button, and the second search then
        // fails. The old centre is used in that case, so the press is still followed by a release.
        up.release = now ? now.value() : centre.value();
        app_.Frame(dt_, up);
    }
    return {};
}

Status Verbs::Ad(const ScriptCommand& c) {
    HouseAds& ads = app_.services().ads();
    if (c.args[0] == "close") return ads.CloseInterstitial();
    // The parser admits only four words and close is dealt with above, so the last branch stands
    // for "fail".
    const ShowResult result = c.args[0] == "finish" ? ShowResult::Finished
                              : c.args[0] == "skip"  ? ShowResult::Skipped
                                                     : ShowResult::Failed;
    return ads.EndVideo(result);
}

Status Verbs::Screenshot(const ScriptCommand& c) {
    auto pixels = app_.services().renderer().ReadPixels();
    if (!pixels) return Error{"screenshot: " + pixels.error().message};
    auto png = EncodePng(pixels.value());
    if (!png) return Error{"screenshot: " + png.error().message};
    return WriteFileAtomic(c.args[0], png.value());
}

Status Verbs::Dump(const ScriptCommand& c) {
    AppServices& services = app_.services();
    DumpScreen screen;
    screen.window = services.windowSize();
    screen.bannerSpace = services.ads().BannerSpace(screen.window);
    screen.bannerShown = services.ads().BannerHeight(screen.window) > 0;
    // Without a scene the UI part stays as DumpScreen sets it up, and the dump is still built.
    if (Scene* scene = app_.engine().scene()) {
        services.ui().Layout(*scene, screen.window, screen.bannerSpace);
        screen.ui = services.ui().Placements(*scene);
    }
    CameraPicker& picker = services.picker();
    picker.SetViewport(screen.window);
    const nlohmann::json dump = BuildDump(app_.engine(), services.settings(), services.TakeRecords(), screen, picker);
#ifdef __EMSCRIPTEN__
    // The browser's console takes each line of the output as a message of
    // its own: the dump goes as one.
    if (c.args[0] == "-") {
        std::cout << "dump: " << dump.dump() << "\n" << std::flush;
        return {};
    }
#endif
    const std::string text = dump.dump(2);
    if (c.args[0] == "-") {
        std::cout << text << "\n" << std::flush;
        return {};
    }
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return WriteFileAtomic(c.args[0], bytes);
}

}  // namespace

VerbTable AppVerbs(App& app, float fixedDt) {
    return AppVerbs(app, fixedDt, [&app](const RealTimeWait& wait) {
        // A true result means that `done` came to hold. Otherwise the time ran out or the program
        // quit, and `expired` decides whether that is an error.
        if (RunRealTime(app, wait.done, wait.seconds)) return Status{};
        return wait.expired();
    });
}

VerbTable AppVerbs(App& app, float fixedDt, RealTimeWaiter waiter) {
    Verbs verbs(app, fixedDt, std::move(waiter));
    // Each entry of the table gets its own copy of `verbs`, so the table does not depend on this
    // function's local once it has returned. The inner lambda is mutable because the handlers are
    // non-const methods.
    auto verb = [verbs](Status (Verbs::*handler)(const ScriptCommand&)) {
        return [verbs, handler](const ScriptCommand& c) mutable { return (verbs.*handler)(c); };
    };
    // The three handler verbs share one method, which tells them apart by the verb name in the
    // command; renaming one here means changing the comparisons there too.
    return {
        {"wait", verb(&Verbs::Wait)},
        {"frames", verb(&Verbs::Frames)},
        {"wait-real", verb(&Verbs::WaitReal)},
        {"wait-for", verb(&Verbs::WaitFor)},
        {"click", verb(&Verbs::Click)},
        {"tap-figure", verb(&Verbs::TapFigure)},
        {"drag", verb(&Verbs::Drag)},
        {"click-handler", verb(&Verbs::Handler)},
        {"hold-handler", verb(&Verbs::Handler)},
        {"release-handler", verb(&Verbs::Handler)},
        {"ad", verb(&Verbs::Ad)},
        {"key", verb(&Verbs::Key)},
        {"type", verb(&Verbs::Type)},
        {"drop", verb(&Verbs::Drop)},
        {"screenshot", verb(&Verbs::Screenshot)},
        {"dump", verb(&Verbs::Dump)},
    };
}

}  // namespace dl
