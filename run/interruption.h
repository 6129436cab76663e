// What an interrupt does to a program that runs scans: the run in progress
// stops after the record that it is writing, so that the result file holds
// whole records only, and the program then ends as the interrupt asked
// (EndAsInterrupted, or exit code 128 + the signal). Outside a run an
// interrupt ends the program at once, as always.
#pragma once

#include "run/stop_request.h"

namespace vorlane {

// Routes every interrupt to stop from now on. The handler keeps using stop
// until the process ends, so it must live as long as the process.
void HandleSignalsForRuns(StopRequest& stop);

}  // namespace vorlane
