#pragma once
// QuitSignals: SIGTERM and SIGINT (a logout, Ctrl-C, a shutdown) end the run
// the way the exit panel does: the frame loop sees the signal at its next
// frame, the engine quits and the program ends normally (settings saved,
// status 0). The handler only records the signal; a second one while the
// program is ending has its default effect, so a stuck exit can still be
// interrupted.
//
// Install() once, on the main thread, before the window is opened (SDL
// then leaves the handlers alone).

namespace dl {

class QuitSignals {
public:
    static void Install();
    // The signal received, or 0.
    static int Received();
};

}  // namespace dl
