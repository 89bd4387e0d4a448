/*
 * Looks commands up by verb and calls their handlers in script order, asking before each one
 * whether the program has quit; the commands left after a quit are skipped.
 */
#include "app/ScriptRunner.h"

namespace dl {

Status RunScript(const std::vector<ScriptCommand>& commands, const VerbTable& verbs,
                 const ScriptStops& stops) {
    for (const ScriptCommand& c : commands) {
        if (stops.quit()) break;
        const auto verb = verbs.find(c.verb);
        const Status done =
            verb != verbs.end() ? verb->second(c) : Status(Error{"unknown command '" + c.verb + "'"});
        // An unknown verb takes the same path as a failed handler, so its error is dropped too
        // during an interruption.
        if (!done && !stops.interrupted()) {
            return Error{"line " + std::to_string(c.line) + ": " + done.error().message};
        }
    }
    return {};
}

}  // namespace dl
