/*
 * The handler only sets a flag, which the frame loop polls before each frame.
 */
#include "app/Signals.h"

#include <csignal>
#include <initializer_list>

namespace brivantix {

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int) { quitSignalled = 1; }

}  // namespace

void QuitOnSignals() {
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction current {};
    // Passing no new action just reads the current one.
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The first delivery restores the default action, which kills on the second.
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &action, nullptr);
  }
}

bool QuitSignalled() { return quitSignalled != 0; }

}  // namespace brivantix
