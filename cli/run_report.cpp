/*
 * Turns a finished run's outcome into messages and an exit status. ReportRun checks, in order, a
 * run stopped by a signal, a shortage of memory or files, each incomplete result or an unfinished
 * list, and unreadable folders of a walk, then builds one success line per code. Its later exits
 * and ReportPrinted go through AfterPrinting, so a failure of the output itself overrides the
 * status. Tolerance mode, the one that writes result files, decides whether completeness is judged
 * per code or by whether the run went through.
 */
#include "cli/run_report.h"

#include <filesystem>

#include "base/code_page.h"
#include "base/system_error.h"
#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/shown_text.h"

namespace vorlane::cli {
namespace {

// Why a code's result is not complete, in one line.
std::string WhatWentWrong(const CodeOutcome& code, const RunOutcome& run) {
  const std::string& resultPath = code.resultPath;
  switch (code.error.problem) {
    case FileProblem::None:
      // With no file problem, a list that could not be read to its end is named as the cause when
      // there was one.
      return run.listFailed ? "the list file could not be read to its end; " + Quoted(resultPath) + " is incomplete"
                            : Quoted(resultPath) + " is incomplete";
    case FileProblem::Locked:
      // A locked file is named by its file name alone, not its whole path.
      return "another run is writing " + Shown(std::filesystem::path(resultPath).filename().string());
    case FileProblem::IsListFile: return "the result file " + Quoted(resultPath) + " would replace the list file";
    case FileProblem::IsOutput: return "the output is redirected into the result file " + Quoted(resultPath);
    case FileProblem::HasOtherNames:
      return "the result file " + Quoted(resultPath) + " has other names (hard links); it was left as it is";
    default:
      return "the result file " + Quoted(resultPath) + " could not be written: " + Describe(code.error);
  }
}

// Folders a walk could not read are errors: their files were not searched.
bool SayUnreadableFolders(const RunEntries& entries, Output& output) {
  for (const std::string& folder : entries.unreadableFolders) {
    output.Say("error: the folder " + Quoted(folder) + " could not be read; its files were not scanned");
  }
  return !entries.unreadableFolders.empty();
}

// The output's own failure, when it had one; else the status as it stands.
int AfterPrinting(int status, Output& output) {
  // A reader that went away ends as its signal would, and this comes before any write failure.
  if (output.readerGone()) return kExitSignalBase + kClosedPipeSignal;
  if (output.failure() != 0) {
    output.Say("error: the output could not be printed: " + DescribeSystemError(output.failure()));
    return kExitError;
  }
  return status;
}

}  // namespace

int ReportRun(const RunOutcome& outcome, const RunEntries& entries, const ReportOptions& options, Output& output) {
  const bool written = options.mode == MatchMode::Tolerance;
  // What a run that ended early leaves behind.
  const std::string left = written ? "; the result files hold the records written so far, without a summary" : "";
  // complete starts false outside tolerance mode, so there any stop signal takes the early exit
  // below; in tolerance mode it stays true only if every code finished.
  bool complete = written;
  for (const CodeOutcome& code : outcome.codes) complete = complete && code.complete;
  if (!complete && outcome.stopSignal != 0) {
    // A reader that went away stops the run as its signal would, without a word.
    if (outcome.stopSignal != kClosedPipeSignal) output.Say("interrupted" + left);
    return kExitSignalBase + outcome.stopSignal;
  }
  // A shortage returns here, before the per-code errors and the success lines.
  if (outcome.shortage != Shortage::None) {
    output.Say(std::string("error: ") +
               (outcome.shortage == Shortage::Memory ? "out of memory"
                                                     : "too many open files, even with every other file of the run closed") +
               left);
    return AfterPrinting(kExitError, output);
  }
  bool failed = false;
  // Per-code errors apply only when result files are written; otherwise the unfinished list below
  // stands for the whole search.
  for (std::size_t k = 0; written && k < outcome.codes.size(); ++k) {
    if (outcome.codes[k].complete) continue;
    output.Say("error: " + WhatWentWrong(outcome.codes[k], outcome));
    failed = true;
  }
  if (!written && outcome.listFailed) {
    output.Say("error: the list file could not be read to its end; the search is incomplete");
    failed = true;
  }
  // The call comes before the || so unreadable folders are said even when earlier errors already
  // failed the run.
  failed = SayUnreadableFolders(entries, output) || failed;
  std::string successLines;
  bool found = false;
  for (std::size_t k = 0; k < outcome.codes.size(); ++k) {
    const CodeOutcome& code = outcome.codes[k];
    // found is gathered from every code, even one whose line is skipped, so a quiet run still
    // exits with found or nothing found.
    found = found || code.found > 0;
    // Without a result file, a run that went through tells what it found.
    if (options.quiet || (written ? !code.complete : !outcome.wentThrough || outcome.listFailed)) continue;
    const std::int64_t count = written ? code.occurrences : code.found;
    // Example: 3 entries, 1 missing, 2 occurrences of EDDF in tolerance mode give "3 entries
    // scanned (1 missing), 2 occurrences of <EDDF> found, result in " and the result path.
    successLines += std::to_string(outcome.entries) + (outcome.entries == 1 ? " entry" : " entries") + " scanned (" +
                    std::to_string(outcome.missing) + " missing), " + std::to_string(count) +
                    (count == 1 ? " occurrence" : " occurrences") + " of <" + Shown(Cp1252ToUtf8(code.upperCode)) +
                    "> found" +
                    (written ? ", result in " + Shown(code.resultPath)
                             : " by --match " + std::string(kMatchModes[static_cast<std::size_t>(options.mode)])) +
                    "\n";
  }
  // With --json the lines go through Tell rather than Print.
  if (options.json) {
    output.Tell(successLines);
  } else {
    output.Print(successLines);
  }
  // Output that did not all reach its reader is no success: a script would
  // go on with less than the run found.
  return AfterPrinting(failed ? kExitError : found ? kExitFound : kExitNothingFound, output);
}

int ReportNothingToScan(const std::string& folder, const RunEntries& entries, const ReportOptions& options,
                        Output& output) {
  // Unreadable folders are said first, and they make the status an error even when quiet silences
  // the warning.
  const bool failed = SayUnreadableFolders(entries, output);
  if (!options.quiet) {
    output.Say("warning: " + Quoted(folder) + " holds no .bgl file" + (failed ? " that could be read" : "") +
               (options.mode == MatchMode::Tolerance ? "; no result file was written" : ""));
  }
  return failed ? kExitError : kExitNothingFound;
}

int ReportUsageError(const std::string& message, Output& output) {
  output.Say(message + "\nTry 'vorlane-scan --help'.");
  return kExitError;
}

// Help, version and generated text count as found, unless the output failed.
int ReportPrinted(Output& output) { return AfterPrinting(kExitFound, output); }

}  // namespace vorlane::cli
