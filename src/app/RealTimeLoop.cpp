/*
 * Paces frames by a steady clock, so a change of the system time affects neither dt nor the limit.
 */
#include "app/RealTimeLoop.h"

#include <algorithm>
#include <thread>

#include "app/App.h"

namespace dl {

bool RunRealTime(App& app, const std::function<bool()>& done, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!done()) {
        if (app.quitRequested()) return false;
        const auto now = Clock::now();
        if (std::chrono::duration<double>(now - start).count() > seconds) return false;
        app.Frame(std::min(std::chrono::duration<float>(now - last).count(), MAX_FRAME_DT));
        last = now;
        // Counted from the frame's start: after 5 ms of work it sleeps about 11.7 ms, after 20 ms
        // not at all.
        std::this_thread::sleep_until(now + FRAME_INTERVAL);
    }
    return true;
}

}  // namespace dl
