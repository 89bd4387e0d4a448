#pragma once
// The real-time pace of the desktop's frames: each frame's dt is the wall
// time since the frame before began, at most MAX_FRAME_DT (a stall does not
// become one long step), and a frame starts at most every FRAME_INTERVAL,
// so that a display without vertical sync (a virtual one, say) does not
// spin a core. A browser paces by its animation frames instead.
//
// Main thread only; the loop sleeps between frames.

#include <chrono>
#include <functional>

namespace dl {

class App;

inline constexpr std::chrono::microseconds FRAME_INTERVAL{16667};  // 60 frames a second
inline constexpr float MAX_FRAME_DT = 0.1f;                        // seconds

// Runs app.Frame at that pace until `done` holds (true), or the program
// quits or `seconds` of wall time passed (false). `done` is asked before
// each frame.
bool RunRealTime(App& app, const std::function<bool()>& done, double seconds);

}  // namespace dl
