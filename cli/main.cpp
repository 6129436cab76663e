// vorlane-scan: the desktop program's run, from the command line.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/code_page.h"
#include "base/interrupts.h"
#include "cli/arguments.h"
#include "cli/progress_meter.h"
#include "run/interruption.h"
#include "run/list_file.h"
#include "run/run_context.h"
#include "run/scan_run.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitIncomplete = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSignalBase = 128;

int UsageError(const std::string& message) {
  std::fprintf(stderr, "vorlane-scan: %s\nTry 'vorlane-scan --help'.\n", message.c_str());
  return kExitUsage;
}

int Failure(const std::string& message) {
  std::fprintf(stderr, "vorlane-scan: error: %s\n", message.c_str());
  return kExitIncomplete;
}

struct ListLocation {
  std::string folder;
  std::string name;
};

// Splits the list path into the folder that the run works in and the bare
// name by which the run opens the list, as the desktop program does.
ListLocation Locate(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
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

}  // namespace

int main(int argc, char** argv) {
  vorlane::HandleSignalsForRuns();
  vorlane::FailWritesToClosedPipes();
  using vorlane::cli::ParsedArguments;
  const ParsedArguments parsed = vorlane::cli::ParseArguments(argc, argv);
  if (parsed.kind == ParsedArguments::Kind::Help) {
    std::fputs(vorlane::cli::kUsage, stdout);
    return std::fflush(stdout) == 0 ? kExitDone : kExitIncomplete;
  }
  if (parsed.kind == ParsedArguments::Kind::Error) return UsageError(parsed.error);
  const vorlane::cli::Arguments& args = parsed.arguments;

  const ListLocation list = Locate(args.listPath);
  struct stat status {};
  if (::stat(list.folder.c_str(), &status) != 0) {
    return UsageError("the list file's folder '" + list.folder + "' does not exist");
  }
  if (!S_ISDIR(status.st_mode)) return UsageError("'" + list.folder + "' is not a folder");
  const bool listExists = ::stat(args.listPath.c_str(), &status) == 0;
  if (list.name.empty() || (listExists && S_ISDIR(status.st_mode))) {
    return UsageError("the list path '" + args.listPath + "' names a folder, not a list file");
  }
  if (listExists && !S_ISREG(status.st_mode)) {
    return UsageError("the list path '" + args.listPath + "' is not a regular file");
  }
  if (::chdir(list.folder.c_str()) != 0) {
    return UsageError("cannot enter the folder '" + list.folder + "': " + std::strerror(errno));
  }

  vorlane::RunContext& run = vorlane::CurrentRun();
  run.listPath = list.name;
  run.fileCount = vorlane::CountListEntries(run.listPath);
  if (run.fileCount == 0) return UsageError("cannot read the list file '" + args.listPath + "'");
  if (!listExists) {
    std::fprintf(stderr, "vorlane-scan: the list file '%s' did not exist; it was created empty\n",
                 args.listPath.c_str());
  }

  {
    vorlane::cli::ProgressMeter meter(run.fileCount);
    const int scanThreads = args.scanThreads > 0 ? args.scanThreads : vorlane::DefaultScanThreads();
    vorlane::RunScan(args.code, args.toleranceText, [&meter] { meter.Step(); }, scanThreads);
  }

  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  const std::string resultPath = (folder / run.resultFileName).string();
  if (!run.resultComplete && run.stop.signal() != 0) {
    std::fprintf(stderr, "vorlane-scan: interrupted; '%s' holds the records written so far, without a summary\n",
                 resultPath.c_str());
    return kExitSignalBase + run.stop.signal();
  }
  if (!run.resultComplete) return Failure(WhatWentWrong(run, resultPath));
  std::printf("%lld %s scanned, %lld %s of %s found, result in %s\n",
              static_cast<long long>(run.fileCount), run.fileCount == 1 ? "file" : "files",
              static_cast<long long>(run.occurrenceCount),
              run.occurrenceCount == 1 ? "occurrence" : "occurrences",
              ('<' + vorlane::Cp1252ToUtf8(run.code) + '>').c_str(), resultPath.c_str());
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    return Failure(std::string("the success line could not be printed: ") + std::strerror(errno));
  }
  return kExitDone;
}
