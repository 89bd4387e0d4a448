#pragma once
// The script runner: the commands of a parsed script (Script.h) go in order
// to the handlers their verbs name in a verb table. The handlers run the
// frames, so the runner runs where the frames do: on the main thread.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/Result.h"

namespace dl {

using VerbHandler = std::function<Status(const ScriptCommand&)>;
using VerbTable = std::map<std::string, VerbHandler, std::less<>>;

struct ScriptStops {
    // Asked before each command: true ends the run as a success (the
    // program quit).
    std::function<bool()> quit;
    // Asked when a command fails: true while the program is being stopped
    // from outside. A command cut short by that is no fault of the script:
    // its error is dropped and the run goes on, to end at the quit.
    std::function<bool()> interrupted;
};

// Stops at the first error, "line N: " and the handler's message; a verb
// the table lacks is "line N: unknown command 'VERB'".
Status RunScript(const std::vector<ScriptCommand>& commands, const VerbTable& verbs,
                 const ScriptStops& stops);

}  // namespace dl
