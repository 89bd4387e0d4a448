/*
 * Catches SIGTERM and SIGINT and keeps the signal's number for the frame loop to poll.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace dl {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signal) { received = signal; }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action after one delivery; SA_RESTART resumes many
    // interrupted system calls.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int QuitSignals::Received() { return received; }

}  // namespace dl
