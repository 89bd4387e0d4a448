#pragma once
// The program's script verbs (Script.h lists them and their arguments) on an
// App: every verb drives the app through App::Frame, with frames of
// `fixedDt` seconds, or at real-time pace (wait-real, wait-for;
// RealTimeLoop.h). An error says what went wrong without the line, which
// the runner adds (ScriptRunner.h).
//
// The table holds `app` by reference: the app must outlive it, and be
// started before a handler runs.

#include "app/ScriptRunner.h"

namespace dl {

class App;

VerbTable AppVerbs(App& app, float fixedDt);

}  // namespace dl
