// The desktop program's run, over the run context: the list file that its
// open-file dialog chose, in the current folder where that dialog left it,
// scanned for the code typed into the parameter dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "run/scan_run.h"

namespace vorlane {

// Uses the list path and the file count of CurrentRun(), stores the code
// and the tolerance as typed there, and leaves the occurrence count,
// whether the result file was fully written and why not, and the code in
// upper case. The entries are read from the list's folder, and the result
// file is written there. A result file into which the program's standard
// output or error goes is never written. progress is called once per entry,
// in list order, before that entry's records are written.
void RunScan(std::string_view codeText, std::string_view toleranceText, std::int64_t tolerance,
             const std::function<void()>& progress, int scanThreads = DefaultScanThreads());

}  // namespace vorlane
