#pragma once
// RunApp: the program's run on the desktop. Starts the app (App.h), then
// runs its script (--script; ScriptVerbs.h), or frames of --fixed-dt
// seconds as fast as they come (--headless, --no-draw), or the window's
// real-time loop (RealTimeLoop.h), until the program quits.

#include "app/Options.h"

namespace dl {

// Returns the process exit status: 0, or 2 for a start-up or script error,
// which is printed as one line on stderr.
int RunApp(const Options& options);

}  // namespace dl
