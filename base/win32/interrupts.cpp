// Interrupts on Windows come as console events, each on a thread of its
// own. They are told to the handler as the POSIX signals that mean the same:
// Ctrl-C and Ctrl-Break as SIGINT (2), the console window closing as SIGHUP
// (1), logoff and shutdown as SIGTERM (15).
#include "base/interrupts.h"

#include <windows.h>

#include <atomic>

namespace vorlane {
namespace {

constexpr int kHangUp = 1;
constexpr int kInterrupt = 2;
constexpr int kTerminate = 15;

// The one handler a process has, as the system keeps one list of handlers
// per process.
std::atomic<InterruptHandler> installedHandler{nullptr};

int SignalFor(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return kInterrupt;
    case CTRL_CLOSE_EVENT: return kHangUp;
    default: return kTerminate;  // CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT
  }
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  const InterruptHandler handler = installedHandler.load();
  // FALSE passes the event on to the system's handler, which ends the process.
  if (!handler || !handler(SignalFor(event))) return FALSE;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // For the other events the system ends the process as soon as this
  // returns, or after a few seconds; meanwhile the run ends after the record
  // it is writing, and the program exits with its own code, which ends this
  // thread too.
  Sleep(INFINITE);
  return TRUE;
}

}  // namespace

void HandleInterrupts(InterruptHandler handler) {
  // A process started with Ctrl-C ignored (its parent's
  // SetConsoleCtrlHandler(NULL, TRUE)) is sent no Ctrl-C at all, handler or
  // not, so it goes on ignoring it; the other events cannot be ignored.
  installedHandler.store(handler);
  static const bool registered = SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
  static_cast<void>(registered);
}

void EndAsInterrupted(int signal) {
  // Windows ends no process by a signal; the exit code says which one it
  // stands for, as a POSIX shell reports a process that a signal ended.
  ExitProcess(static_cast<UINT>(128 + signal));
}

// Windows has no limit on the size of the files that a process writes, so
// a write fails only when the file system refuses it, and fails with an
// error, which the result file handles.
void FailWritesBeyondSizeLimit() {}

// A write to a pipe whose reader has gone fails with an error on Windows
// (ERROR_NO_DATA); nothing ends the process for it.
void FailWritesToClosedPipes() {}

}  // namespace vorlane
