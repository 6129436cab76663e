// The exit status of vorlane-scan, as grep's and ripgrep's.
#pragma once

namespace vorlane::cli {

constexpr int kExitFound = 0;         // something was found, for any code
constexpr int kExitNothingFound = 1;  // the scan went through and found nothing
constexpr int kExitError = 2;         // every error
constexpr int kExitSignalBase = 128;  // + the signal that stopped the run

// The signal that a write to a pipe whose reader has gone raises on POSIX
// systems; the program ignores it, stops as it would have stopped it, and
// exits as a program that it killed would have (141). Windows, which has no
// such signal, gives the same exit status.
constexpr int kClosedPipeSignal = 13;

}  // namespace vorlane::cli
