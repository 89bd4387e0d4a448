#pragma once
// Automation scripts: one command a line, run in order with the frame loop
// running between them. Blank lines (any of " \t\v\f\r") and lines
// starting with '#' are skipped. Seconds are at most 86400, frames at most
// 10000000, window pixels at most 1000000 either way, slots and handler
// arguments ints; a number outside its range is an error of its line.
//
//   wait SECONDS            run frames until SECONDS of frame time passed
//   frames N                run N frames
//   click X Y               press at window pixel (X, Y) this frame, release next
//   drag X1 Y1 X2 Y2        press at (X1, Y1), move to (X2, Y2) over 8 frames
//                           while held, release there (scrolls a list)
//   click-handler NAME [ARG]  press and release the centre of the first active
//                           button bound to handler NAME (with argument ARG)
//   hold-handler NAME [ARG]   … the press alone
//   release-handler NAME [ARG] … the release alone
//   wait-real SECONDS       run frames at real-time pace for SECONDS of wall
//                           time (lets work on other threads, ads and the
//                           network, arrive)
//   wait-for TEXT TIMEOUT   run frames at real-time pace (frame time follows
//                           the wall clock) until an active text label shows
//                           exactly TEXT; fails after TIMEOUT wall seconds
//   tap-figure SLOT         click, through the 3D tap path, the catalogue figure
//                           in slot SLOT of the scene's main controller
//   key back                the back key
//   type TEXT               type TEXT (the rest of the line) into the focused field
//   drop PATH               drop the file PATH (the rest of the line) on the window
//   ad close                closes the interstitial on screen
//   ad finish|skip|fail     ends the video on screen with that result
//                           (the ad's event reaches the app a moment later,
//                           from the ads' own thread: wait-for what it opens)
//   screenshot PATH         the window as a PNG
//   dump PATH               the state as one JSON object ("-" for stdout)

#include <string>
#include <vector>

#include "platform/Result.h"

namespace dl {

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;  // "type", "drop" and "wait-for" keep their text whole in args[0]
    double number = 0;              // wait, frames, wait-for's time-out, a handler's argument
    float x = 0, y = 0;             // click, drag start
    float x2 = 0, y2 = 0;           // drag end
};

// Parses a whole script; an error names the line: "line 3: …".
Result<std::vector<ScriptCommand>> ParseScript(const std::string& text);

}  // namespace dl
