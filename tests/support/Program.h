#pragma once
// Runs the built dressloft program with arguments and captures its exit
// status and output.

#include <string>
#include <vector>

namespace dl::testkit {

struct ProgramRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Each word is passed as one argument; `env` holds NAME=VALUE settings for
// the program's environment.
ProgramRun RunDressloft(const std::vector<std::string>& words,
                        const std::vector<std::string>& env = {});

}  // namespace dl::testkit
