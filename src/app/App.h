#pragma once
// App: the program's run. Picks the backends (a window with GL, or logic
// only), builds the engine, loads the first scene and runs the frame loop,
// in real time or scripted.
//
// Frame, in order: window events (or scripted input) → ImGui frame begins →
// Engine::RunFrame (its UI hook hands pointer and text to the UI toolkit,
// its draw hook draws the 3D scene, the UI and the GUI pass) → swap.

#include <filesystem>

#include "app/Options.h"

namespace dl {

// Returns the process exit status: 0, or 2 for a start-up or script error.
int RunApp(const Options& options);

}  // namespace dl
