// vorlane-scan: the desktop program's run from the command line, for one
// code or many at once, over a list file or a folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/code_page.h"
#include "base/interrupts.h"
#include "cli/arguments.h"
#include "cli/code_set.h"
#include "cli/json_lines.h"
#include "cli/progress_meter.h"
#include "run/folder_entries.h"
#include "run/interruption.h"
#include "run/list_file.h"
#include "run/run_context.h"
#include "run/scan_run.h"

namespace {

using vorlane::cli::Arguments;

constexpr int kExitDone = 0;
constexpr int kExitIncomplete = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSignalBase = 128;

int UsageError(const std::string& message) {
  std::fprintf(stderr, "vorlane-scan: %s\nTry 'vorlane-scan --help'.\n", message.c_str());
  return kExitUsage;
}

void Say(const char* kind, const std::string& message) {
  std::fprintf(stderr, "vorlane-scan: %s%s\n", kind, message.c_str());
}

std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  quoted += vorlane::BytesAsUtf8(path);
  quoted += '\'';
  return quoted;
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

std::string Absolute(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) text.append(chunk, n);
  if (std::ferror(file.get())) return std::nullopt;
  return text;
}

// Tells several observers what the run tells.
class Observers final : public vorlane::RunObserver {
 public:
  void Add(RunObserver* observer) { observers_.push_back(observer); }
  void EntryStarts(std::int64_t index, const std::string& path) override {
    for (RunObserver* observer : observers_) observer->EntryStarts(index, path);
  }
  void HitWritten(std::size_t code, const vorlane::Hit& hit, const std::string& path) override {
    for (RunObserver* observer : observers_) observer->HitWritten(code, hit, path);
  }
  void Searched(std::uint64_t end) override {
    for (RunObserver* observer : observers_) observer->Searched(end);
  }
  void MissingWritten(std::size_t code, const std::string& path, std::int64_t lineNumber) override {
    for (RunObserver* observer : observers_) observer->MissingWritten(code, path, lineNumber);
  }

 private:
  std::vector<RunObserver*> observers_;
};

// Why a code's result is not complete, in one line.
std::string WhatWentWrong(const vorlane::CodeOutcome& code, const vorlane::RunOutcome& run,
                          const std::string& resultPath) {
  using vorlane::FileProblem;
  switch (code.error.problem) {
    case FileProblem::None:
      return run.listFailed ? "the list file could not be read to its end; " + Quoted(resultPath) + " is incomplete"
                            : Quoted(resultPath) + " is incomplete";
    case FileProblem::Locked:
      return "another run is writing " + vorlane::BytesAsUtf8(std::filesystem::path(resultPath).filename().string());
    case FileProblem::IsListFile:
      return "the result file " + Quoted(resultPath) + " would replace the list file";
    default:
      return "the result file " + Quoted(resultPath) + " could not be written: " + vorlane::Describe(code.error);
  }
}

struct Entries {
  std::unique_ptr<vorlane::EntrySource> source;
  std::int64_t count = 0;
  std::optional<vorlane::FileId> listFile;
  std::vector<std::string> unreadableFolders;
};

// Checks the list path, enters the list's folder and counts its entries, or
// walks the folder; a usage error's text when neither can be done.
std::variant<Entries, std::string> OpenEntries(const std::string& listPath) {
  struct stat status {};
  if (::stat(listPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    auto folder = std::make_unique<vorlane::FolderEntries>(listPath);
    Entries entries;
    entries.count = folder->count();
    entries.unreadableFolders = folder->unreadable();
    entries.source = std::move(folder);
    return entries;
  }
  const ListLocation list = Locate(listPath);
  if (::stat(list.folder.c_str(), &status) != 0) return "the list file's folder " + Quoted(list.folder) + " does not exist";
  if (!S_ISDIR(status.st_mode)) return Quoted(list.folder) + " is not a folder";
  if (list.name.empty()) return "the list path " + Quoted(listPath) + " names a folder, not a list file";
  if (::stat(listPath.c_str(), &status) != 0) return "no list file at " + Quoted(listPath);
  if (!S_ISREG(status.st_mode)) return "the list path " + Quoted(listPath) + " is not a regular file";
  if (::chdir(list.folder.c_str()) != 0) {
    return "cannot enter the folder " + Quoted(list.folder) + ": " + std::strerror(errno);
  }
  Entries entries;
  entries.count = vorlane::CountListEntries(list.name);
  if (entries.count == 0) return "cannot read the list file " + Quoted(listPath);
  entries.listFile = vorlane::IdOfPath(list.name);
  entries.source = std::make_unique<vorlane::ListEntries>(list.name, entries.count);
  return entries;
}

// The codes of the command line and of the codes file.
vorlane::cli::CodeSet Codes(const Arguments& args) {
  std::vector<std::string> typed = args.codes;
  if (args.codesFrom) {
    const std::optional<std::string> text = ReadWholeFile(*args.codesFrom);
    if (!text) {
      vorlane::cli::CodeSet failed;
      failed.error = "cannot read the codes file " + Quoted(*args.codesFrom) + ": " + std::strerror(errno);
      return failed;
    }
    for (std::string& line : vorlane::cli::CodeLines(*text)) typed.push_back(std::move(line));
  }
  return vorlane::cli::GatherCodes(typed);
}

}  // namespace

int main(int argc, char** argv) {
  vorlane::HandleSignalsForRuns();
  vorlane::FailWritesToClosedPipes();
  using vorlane::cli::ParsedArguments;
  const ParsedArguments parsed = vorlane::cli::ParseArguments(std::vector<std::string>(argv, argv + argc));
  if (parsed.kind == ParsedArguments::Kind::Help || parsed.kind == ParsedArguments::Kind::Version) {
    std::fputs(parsed.kind == ParsedArguments::Kind::Help ? vorlane::cli::kUsage : "vorlane-scan " VORLANE_VERSION "\n",
               stdout);
    return std::fflush(stdout) == 0 ? kExitDone : kExitIncomplete;
  }
  if (parsed.kind == ParsedArguments::Kind::Error) return UsageError(parsed.error);
  const Arguments& args = parsed.arguments;

  const vorlane::cli::CodeSet codes = Codes(args);
  if (!codes.error.empty()) return UsageError(codes.error);
  std::string outFolder;
  if (args.outFolder) {
    struct stat status {};
    if (::stat(args.outFolder->c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
      return UsageError("the output folder " + Quoted(*args.outFolder) + " does not exist");
    }
    outFolder = Absolute(*args.outFolder);  // before the run enters the list's folder
  }
  auto opened = OpenEntries(args.listPath);
  if (const std::string* error = std::get_if<std::string>(&opened)) return UsageError(*error);
  Entries& entries = std::get<Entries>(opened);
  if (!args.quiet) {
    for (const std::string& warning : codes.warnings) Say("warning: ", warning);
  }

  vorlane::RunRequest request;
  request.codes = codes.codes;
  request.toleranceText = args.toleranceText;
  request.outputFolder = outFolder;
  request.listFile = entries.listFile;
  request.scan.threads = args.scanThreads > 0 ? args.scanThreads : vorlane::DefaultScanThreads();
  std::vector<std::string> upperCodes;
  for (const std::string& code : codes.codes) upperCodes.push_back(vorlane::UpperCase1252(code));

  Observers observers;
  vorlane::cli::ProgressMeter meter(entries.count, !args.quiet);
  vorlane::cli::JsonLines json(upperCodes, stdout);
  observers.Add(&meter);
  if (args.json) observers.Add(&json);
  const vorlane::RunOutcome outcome =
      vorlane::ScanEntries(*entries.source, request, vorlane::CurrentRun().stop, observers);
  meter.Finish();

  std::vector<std::string> resultPaths;
  for (const vorlane::CodeOutcome& code : outcome.codes) resultPaths.push_back(Absolute(code.resultPath));
  if (args.json) json.Summaries(outcome, resultPaths);

  bool complete = true;
  for (std::size_t k = 0; k < outcome.codes.size(); ++k) complete = complete && outcome.codes[k].complete;
  if (!complete && outcome.stopSignal != 0) {
    Say("", "interrupted; the result files hold the records written so far, without a summary");
    return kExitSignalBase + outcome.stopSignal;
  }
  int exitCode = kExitDone;
  for (std::size_t k = 0; k < outcome.codes.size(); ++k) {
    if (outcome.codes[k].complete) continue;
    Say("error: ", WhatWentWrong(outcome.codes[k], outcome, resultPaths[k]));
    exitCode = kExitIncomplete;
  }
  for (const std::string& folder : entries.unreadableFolders) {
    Say("error: ", "the folder " + Quoted(folder) + " could not be read; its files were not scanned");
    exitCode = kExitIncomplete;
  }
  std::FILE* successTo = args.json ? stderr : stdout;
  for (std::size_t k = 0; k < outcome.codes.size() && !args.quiet; ++k) {
    const vorlane::CodeOutcome& code = outcome.codes[k];
    if (!code.complete) continue;
    std::fprintf(successTo, "%lld %s scanned (%lld missing), %lld %s of <%s> found, result in %s\n",
                 static_cast<long long>(outcome.entries), outcome.entries == 1 ? "entry" : "entries",
                 static_cast<long long>(outcome.missing), static_cast<long long>(code.occurrences),
                 code.occurrences == 1 ? "occurrence" : "occurrences", vorlane::Cp1252ToUtf8(code.upperCode).c_str(),
                 resultPaths[k].c_str());
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    Say("error: ", std::string("the output could not be printed: ") + std::strerror(errno));
    return kExitIncomplete;
  }
  return exitCode;
}
