// The requests from outside that end a program: Ctrl-C, a terminal hanging
// up, the system asking it to terminate (SIGINT, SIGHUP, SIGTERM).
#pragma once

namespace vorlane {

// Called in the context of a signal handler, so it may only do what such a
// handler may (set lock-free atomics). Returns true when it took care of the
// request; false lets the request end the process as it would have without
// the handler.
using InterruptHandler = bool (*)(int signal);

// Routes every interrupt to handler from now on, but for those that the
// process ignores, which it goes on ignoring.
void HandleInterrupts(InterruptHandler handler);

// Ends the process as the interrupt would have ended it unhandled.
[[noreturn]] void EndAsInterrupted(int signal);

// A file-size limit makes a write fail instead of killing the process, so
// that the failed write can be cut back out of the result file.
void FailWritesBeyondSizeLimit();

// Writing to a pipe whose reader has gone fails instead of killing the
// process, so that a program can tell that its output was lost.
void FailWritesToClosedPipes();

}  // namespace vorlane
