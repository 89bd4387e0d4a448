#pragma once
// Runs the built dressloft program with arguments and captures its exit
// status and output.

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace dl::testkit {

struct ProgramRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    int signal = 0;   // the signal that ended it, if one did
    std::string out;
    std::string err;
};

// The program started in the background, for tests that signal or kill it
// while it runs. Each word is passed as one argument; `env` holds NAME=VALUE
// settings for the program's environment. A process still running when the
// object goes is killed.
class DressloftProcess {
public:
    DressloftProcess(const std::vector<std::string>& words, const std::vector<std::string>& env = {});
    DressloftProcess(const DressloftProcess&) = delete;
    DressloftProcess& operator=(const DressloftProcess&) = delete;
    ~DressloftProcess();

    void Signal(int signal);
    // Waits for the end.
    ProgramRun Wait();

private:
    TempDir capture_{"dl-run"};
    pid_t pid_ = -1;
};

ProgramRun RunDressloft(const std::vector<std::string>& words,
                        const std::vector<std::string>& env = {});

}  // namespace dl::testkit
