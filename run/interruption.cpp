#include "run/interruption.h"

#include "base/interrupts.h"
#include "run/run_context.h"

namespace vorlane {
namespace {

bool StopTheRun(int signal) { return CurrentRun().stop.Request(signal); }

}  // namespace

void HandleSignalsForRuns() {
  // The handler must find the run context made already: making it is no
  // work for a signal handler.
  static_cast<void>(CurrentRun());
  FailWritesBeyondSizeLimit();
  HandleInterrupts(&StopTheRun);
}

}  // namespace vorlane
