// What the command line says once its run has ended, and its exit status:
// the one place that turns a run's outcome into messages and an exit code.
#pragma once

#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/run_entries.h"
#include "run/scan_run.h"
#include "scan/kernels/targets.h"

namespace vorlane::cli {

struct ReportOptions {
  bool quiet = false;
  bool json = false;  // the success lines then go to stderr, stdout holding the JSON lines
  MatchMode mode = MatchMode::Tolerance;  // only the tolerance search writes result files
};

// Returns the exit status.
int ReportRun(const RunOutcome& outcome, const RunEntries& entries, const ReportOptions& options, Output& output);

// A walked folder that holds no .bgl file: no run, no result file.
int ReportNothingToScan(const std::string& folder, const RunEntries& entries, const ReportOptions& options,
                        Output& output);

// A message in one line, for usage errors with the hint to --help.
int ReportUsageError(const std::string& message, Output& output);

// After --help, --version or --generate printed their text.
int ReportPrinted(Output& output);

}  // namespace vorlane::cli
