#pragma once
// The program's script verbs (Script.h lists them and their arguments) on an
// App: every verb drives the app through App::Frame, with frames of
// `fixedDt` seconds, or at real-time pace (wait-real, wait-for;
// RealTimeLoop.h). An error says what went wrong without the line, which
// the runner adds (ScriptRunner.h).
//
// The table holds `app` by reference: the app must outlive it, and be
// started before a handler runs.

#include <functional>

#include "app/ScriptRunner.h"

namespace dl {

class App;

// A wait on the wall clock (wait-real, wait-for): frames at real-time pace
// until `done` holds (asked before each frame) or `seconds` have passed or
// the program quits; then `expired` says what that means (an error, or
// none for a plain wait).
struct RealTimeWait {
    std::function<bool()> done;
    double seconds = 0;
    std::function<Status()> expired;
};
// Carries a wait out. The desktop's blocks until it ends (RealTimeLoop.h);
// a browser, which cannot block, takes the wait over to run it on its
// animation frames and answers at once.
using RealTimeWaiter = std::function<Status(RealTimeWait)>;

VerbTable AppVerbs(App& app, float fixedDt, RealTimeWaiter waiter);
// With the desktop's waiter.
VerbTable AppVerbs(App& app, float fixedDt);

}  // namespace dl
