/*
 * Turns the request into an xdg-email command line and spawns it; the outcome says only whether
 * the process started, not whether a mail was sent.
 */
#include "platform/desktop/XdgShareSheet.h"

#include <signal.h>
#include <spawn.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"

extern char** environ;

namespace dl {

ShareOutcome XdgShareSheet::Share(const ShareRequest& request) {
    // Finished children are reaped by the system, not left as zombies.
    signal(SIGCHLD, SIG_IGN);
    std::vector<std::string> words = {"xdg-email", "--subject", request.subject, "--body",
                                      request.text};
    for (const auto& file : request.files) {
        words.push_back("--attach");
        words.push_back(file);
    }
    // argv points into the strings of `words`, so it is built once that vector has stopped
    // growing. Two files give nine entries and the closing null.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-email", nullptr, nullptr, argv.data(), environ);
    if (rc == 0) return ShareOutcome::Offered;
    log_.Write(std::string("cannot share: xdg-email: ") + std::strerror(rc));
    return ShareOutcome::Failed;
}

}  // namespace dl
