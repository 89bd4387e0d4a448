/*
 * Starts the program through /bin/sh with its output redirected to files in a temporary folder,
 * and reads these files back after the process has ended. pid_ is positive only while there is a
 * child that has not been waited for, and Signal, Wait and the destructor all go by it.
 */
#include "tests/support/Program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <sstream>

extern char** environ;

namespace dl::testkit {
namespace {

// Inside single quotes the shell takes everything literally except the quote itself, which has to
// close the string, appear escaped and reopen it: it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

DressloftProcess::DressloftProcess(const std::vector<std::string>& words, const std::vector<std::string>& env) {
    // The shell execs env, which execs the program: the pid is the program's.
    std::string command = "exec env SDL_AUDIODRIVER=dummy";
    // These follow the audio setting, and env lets the later assignment win, so a test can choose
    // another SDL_AUDIODRIVER.
    for (const auto& e : env) command += " " + Quote(e);
    command += " " + Quote(DL_TEST_DRESSLOFT);
    for (const auto& w : words) command += " " + Quote(w);
    command += " </dev/null >" + Quote((capture_ / "out").string()) + " 2>" +
               Quote((capture_ / "err").string());
    std::string shell = "/bin/sh", flag = "-c";
    char* argv[] = {shell.data(), flag.data(), command.data(), nullptr};
    if (posix_spawn(&pid_, shell.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
}

DressloftProcess::~DressloftProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wait();
}

void DressloftProcess::Signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

ProgramRun DressloftProcess::Wait() {
    ProgramRun r;
    if (pid_ > 0) {
        int status = 0;
        pid_t waited;
        do {
            waited = ::waitpid(pid_, &status, 0);
        } while (waited < 0 && errno == EINTR);
        // Once reaped, the pid may be reused by another process, so it must not be signalled
        // again. A second Wait returns status -1 with the same output.
        pid_ = -1;
        if (waited > 0 && WIFEXITED(status)) r.status = WEXITSTATUS(status);
        if (waited > 0 && WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    }
    r.out = ReadAll(capture_ / "out");
    r.err = ReadAll(capture_ / "err");
    return r;
}

ProgramRun RunDressloft(const std::vector<std::string>& words, const std::vector<std::string>& env) {
    return DressloftProcess(words, env).Wait();
}

}  // namespace dl::testkit
