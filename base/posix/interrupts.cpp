#include "base/interrupts.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>

namespace vorlane {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGHUP, SIGTERM};

// The one handler a process has, as the system keeps one per signal.
std::atomic<InterruptHandler> installedHandler{nullptr};

void OnSignal(int signal) {
  const InterruptHandler handler = installedHandler.load();
  if (!handler || !handler(signal)) EndAsInterrupted(signal);
}

}  // namespace

void HandleInterrupts(InterruptHandler handler) {
  installedHandler.store(handler);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kInterrupts) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (const int signal : kInterrupts) {
    // A signal ignored when the program started (nohup ignores SIGHUP, a
    // shell's background job SIGINT) was meant to pass it by.
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void EndAsInterrupted(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // Inside the handler the signal is blocked; it ends the process once let through.
  ::raise(signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::_Exit(128 + signal);  // not reached but for a signal that cannot end the process
}

void FailWritesBeyondSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

void FailWritesToClosedPipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace vorlane
