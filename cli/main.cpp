// vorlane-scan: the desktop program's run, from the command line.
#include <string>
#include <vector>

#include "base/code_page.h"
#include "base/console.h"
#include "base/folders.h"
#include "base/interrupts.h"
#include "base/system_error.h"
#include "cli/arguments.h"
#include "cli/progress_meter.h"
#include "run/interruption.h"
#include "run/list_file.h"
#include "run/run_context.h"
#include "run/scan_run.h"

#if defined(_WIN32)
#include "base/unicode.h"
#endif

namespace {

using vorlane::StandardStream;

constexpr int kExitDone = 0;
constexpr int kExitIncomplete = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSignalBase = 128;

// A message on stderr; there is no better place to report that it failed.
void Tell(const std::string& message) {
  int ignored = 0;
  vorlane::WriteText(StandardStream::Error, "vorlane-scan: " + message + "\n", ignored);
}

int UsageError(const std::string& message) {
  Tell(message + "\nTry 'vorlane-scan --help'.");
  return kExitUsage;
}

int Failure(const std::string& message) {
  Tell("error: " + message);
  return kExitIncomplete;
}

// Why the run's result is not complete, in one line.
std::string WhatWentWrong(const vorlane::RunContext& run, const std::string& resultPath) {
  using vorlane::FileProblem;
  switch (run.resultError.problem) {
    case FileProblem::None:
      return "the list file could not be read to its end; the result file '" + resultPath + "' is incomplete";
    case FileProblem::Locked:
      return "another run is writing " + run.resultFileName;
    case FileProblem::IsListFile:
      return "the result file '" + resultPath + "' would replace the list file";
    default:
      return "the result file '" + resultPath + "' could not be written: " + vorlane::Describe(run.resultError);
  }
}

// The whole program, given its arguments in UTF-8.
int ScanCommand(const std::vector<std::string>& arguments) {
  vorlane::HandleSignalsForRuns();
  vorlane::FailWritesToClosedPipes();
  using vorlane::cli::ParsedArguments;
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const ParsedArguments parsed = vorlane::cli::ParseArguments(static_cast<int>(argv.size()), argv.data());
  int error = 0;
  if (parsed.kind == ParsedArguments::Kind::Help) {
    return vorlane::WriteText(StandardStream::Output, vorlane::cli::kUsage, error) ? kExitDone : kExitIncomplete;
  }
  if (parsed.kind == ParsedArguments::Kind::Error) return UsageError(parsed.error);
  const vorlane::cli::Arguments& args = parsed.arguments;

  const vorlane::FolderAndName list = vorlane::SplitFolder(args.listPath);
  const vorlane::PathKind folderKind = vorlane::KindOf(list.folder);
  if (folderKind == vorlane::PathKind::Missing) {
    return UsageError("the list file's folder '" + list.folder + "' does not exist");
  }
  if (folderKind != vorlane::PathKind::Folder) return UsageError("'" + list.folder + "' is not a folder");
  const vorlane::PathKind listKind = vorlane::KindOf(args.listPath);
  const bool listExists = listKind != vorlane::PathKind::Missing;
  if (list.name.empty() || listKind == vorlane::PathKind::Folder) {
    return UsageError("the list path '" + args.listPath + "' names a folder, not a list file");
  }
  if (listExists && listKind != vorlane::PathKind::RegularFile) {
    return UsageError("the list path '" + args.listPath + "' is not a regular file");
  }
  // The run opens the list and writes the result by bare names, in the
  // list's folder, as the desktop program does.
  if (!vorlane::EnterFolder(list.folder, error)) {
    return UsageError("cannot enter the folder '" + list.folder + "': " + vorlane::DescribeSystemError(error));
  }

  vorlane::RunContext& run = vorlane::CurrentRun();
  run.listPath = list.name;
  run.fileCount = vorlane::CountListEntries(run.listPath);
  if (run.fileCount == 0) return UsageError("cannot read the list file '" + args.listPath + "'");
  if (!listExists) Tell("the list file '" + args.listPath + "' did not exist; it was created empty");

  {
    vorlane::cli::ProgressMeter meter(run.fileCount);
    const int scanThreads = args.scanThreads > 0 ? args.scanThreads : vorlane::DefaultScanThreads();
    vorlane::RunScan(args.code, args.toleranceText, [&meter] { meter.Step(); }, scanThreads);
  }

  const std::optional<std::string> folder = vorlane::CurrentFolder();
  const std::string resultPath = folder ? vorlane::PathInFolder(*folder, run.resultFileName) : run.resultFileName;
  if (!run.resultComplete && run.stop.signal() != 0) {
    Tell("interrupted; '" + resultPath + "' holds the records written so far, without a summary");
    return kExitSignalBase + run.stop.signal();
  }
  if (!run.resultComplete) return Failure(WhatWentWrong(run, resultPath));
  const std::string summary =
      std::to_string(run.fileCount) + (run.fileCount == 1 ? " file" : " files") + " scanned, " +
      std::to_string(run.occurrenceCount) + (run.occurrenceCount == 1 ? " occurrence" : " occurrences") + " of <" +
      vorlane::Cp1252ToUtf8(run.code) + "> found, result in " + resultPath + "\n";
  if (!vorlane::WriteText(StandardStream::Output, summary, error)) {
    return Failure("the success line could not be printed: " + vorlane::DescribeSystemError(error));
  }
  return kExitDone;
}

}  // namespace

#if defined(_WIN32)
// Windows hands a program its arguments as UTF-16 through this entry point,
// and as text in the system's code page, which may lack their characters,
// through main.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(vorlane::Utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
  }
  return ScanCommand(arguments);
}
#else
int main(int argc, char** argv) { return ScanCommand(std::vector<std::string>(argv, argv + argc)); }
#endif
