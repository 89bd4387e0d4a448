#include "platform/desktop/XdgBrowser.h"

#include <signal.h>
#include <spawn.h>

#include <cstring>

#include "platform/Log.h"

extern char** environ;

namespace dl {

void XdgBrowser::Open(const std::string& address) {
    // Finished children are reaped by the system, not left as zombies.
    signal(SIGCHLD, SIG_IGN);
    std::string program = "xdg-open";
    std::string arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) log_.Write("cannot open " + address + ": xdg-open: " + std::strerror(rc));
}

}  // namespace dl
