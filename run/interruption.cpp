#include "run/interruption.h"

#include <atomic>

#include "base/interrupts.h"

namespace vorlane {
namespace {

// The token that interrupts stop; a signal handler reads it, so it is held
// in a lock-free atomic.
std::atomic<StopRequest*> stopped{nullptr};

bool StopTheRun(int signal) {
  StopRequest* const stop = stopped.load();
  return stop && stop->Request(signal);
}

}  // namespace

void HandleSignalsForRuns(StopRequest& stop) {
  stopped.store(&stop);
  FailWritesBeyondSizeLimit();
  HandleInterrupts(&StopTheRun);
}

}  // namespace vorlane
