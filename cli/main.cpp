// vorlane-scan: the desktop program's run from the command line, for one
// code or many at once, over a list file or a folder.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/code_page.h"
#include "base/console.h"
#include "base/file.h"
#include "base/folders.h"
#include "base/interrupts.h"
#include "base/system_error.h"
#include "cli/arguments.h"
#include "cli/code_set.h"
#include "cli/json_lines.h"
#include "cli/progress_meter.h"
#include "run/folder_entries.h"
#include "run/interruption.h"
#include "run/list_file.h"
#include "run/run_context.h"
#include "run/scan_run.h"

#if defined(_WIN32)
#include "base/unicode.h"
#endif

namespace {

using vorlane::cli::Arguments;

constexpr int kExitDone = 0;
constexpr int kExitIncomplete = 1;
constexpr int kExitUsage = 2;
constexpr int kExitError = 2;
constexpr int kExitSignalBase = 128;

using vorlane::StandardStream;

// A line on stderr; there is no better place to report that it failed.
void Say(const char* kind, const std::string& message) {
  int ignored = 0;
  vorlane::WriteText(StandardStream::Error, "vorlane-scan: " + std::string(kind) + message + "\n", ignored);
}

int UsageError(const std::string& message) {
  Say("", message + "\nTry 'vorlane-scan --help'.");
  return kExitUsage;
}

std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  quoted += vorlane::BytesAsUtf8(path);
  quoted += '\'';
  return quoted;
}

// The path from the root, joined as the system joins names (no name of
// Windows's devices, "CON.txt" say, turned into the device's own path); as
// given when the current folder is not known.
std::string Absolute(const std::string& path) {
  if (std::filesystem::path(std::u8string(path.begin(), path.end())).is_absolute()) return path;
  const std::optional<std::string> here = vorlane::CurrentFolder();
  return here ? vorlane::PathInFolder(*here, path) : path;
}

// A small file's bytes, or why it could not be read.
std::variant<std::string, std::string> ReadWholeFile(const std::string& path) {
  vorlane::FileError error;
  const vorlane::File file = vorlane::OpenForReading(path, &error);
  if (!file.IsOpen()) return std::variant<std::string, std::string>(std::in_place_index<1>, vorlane::Describe(error));
  std::string text;
  char chunk[4096];
  for (vorlane::ReadOutcome read; (read = vorlane::ReadAt(file, text.size(), chunk, sizeof chunk)).bytes > 0 ||
                                  read.failed;) {
    if (read.failed) return std::variant<std::string, std::string>(std::in_place_index<1>, "it could not be read");
    text.append(chunk, read.bytes);
  }
  return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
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
    case FileProblem::IsOutput:
      return "the output is redirected into the result file " + Quoted(resultPath);
    case FileProblem::HasOtherNames:
      return "the result file " + Quoted(resultPath) + " has other names (hard links); it was left as it is";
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
  if (vorlane::KindOf(listPath) == vorlane::PathKind::Folder) {
    auto folder = std::make_unique<vorlane::FolderEntries>(listPath);
    Entries entries;
    entries.count = folder->count();
    entries.unreadableFolders = folder->unreadable();
    entries.source = std::move(folder);
    return entries;
  }
  // The run opens the list and writes the results by bare names, in the
  // list's folder, as the desktop program does.
  const vorlane::FolderAndName list = vorlane::SplitFolder(listPath);
  const vorlane::PathKind folder = vorlane::KindOf(list.folder);
  if (folder == vorlane::PathKind::Missing) return "the list file's folder " + Quoted(list.folder) + " does not exist";
  if (folder != vorlane::PathKind::Folder) return Quoted(list.folder) + " is not a folder";
  if (list.name.empty()) return "the list path " + Quoted(listPath) + " names a folder, not a list file";
  const vorlane::PathKind kind = vorlane::KindOf(listPath);
  if (kind == vorlane::PathKind::Missing) return "no list file at " + Quoted(listPath);
  if (kind != vorlane::PathKind::RegularFile) return "the list path " + Quoted(listPath) + " is not a regular file";
  int error = 0;
  if (!vorlane::EnterFolder(list.folder, error)) {
    return "cannot enter the folder " + Quoted(list.folder) + ": " + vorlane::DescribeSystemError(error);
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
    const auto text = ReadWholeFile(*args.codesFrom);
    if (text.index() == 1) {
      vorlane::cli::CodeSet failed;
      failed.error = "cannot read the codes file " + Quoted(*args.codesFrom) + ": " + std::get<1>(text);
      return failed;
    }
    for (std::string& line : vorlane::cli::CodeLines(std::get<0>(text))) typed.push_back(std::move(line));
  }
  return vorlane::cli::GatherCodes(typed);
}

// The whole program, given its arguments in UTF-8.
int ScanCommand(const std::vector<std::string>& arguments) {
  vorlane::HandleSignalsForRuns();
  vorlane::FailWritesToClosedPipes();
  using vorlane::cli::ParsedArguments;
  const ParsedArguments parsed = vorlane::cli::ParseArguments(arguments);
  int outputError = 0;
  if (parsed.kind == ParsedArguments::Kind::Help || parsed.kind == ParsedArguments::Kind::Version) {
    const char* text = parsed.kind == ParsedArguments::Kind::Help ? vorlane::cli::kUsage : "vorlane-scan " VORLANE_VERSION "\n";
    return vorlane::WriteText(StandardStream::Output, text, outputError) ? kExitDone : kExitIncomplete;
  }
  if (parsed.kind == ParsedArguments::Kind::Error) return UsageError(parsed.error);
  const Arguments& args = parsed.arguments;

  const vorlane::cli::CodeSet codes = Codes(args);
  if (!codes.error.empty()) return UsageError(codes.error);
  std::string outFolder;
  if (args.outFolder) {
    if (vorlane::KindOf(*args.outFolder) != vorlane::PathKind::Folder) {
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
  request.outputStreams = vorlane::StandardOutputIds();
  request.scan.threads = args.scanThreads > 0 ? args.scanThreads : vorlane::DefaultScanThreads();
  std::vector<std::string> upperCodes;
  for (const std::string& code : codes.codes) upperCodes.push_back(vorlane::UpperCase1252(code));

  Observers observers;
  vorlane::cli::ProgressMeter meter(entries.count, !args.quiet);
  vorlane::cli::JsonLines json(upperCodes);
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
  if (outcome.shortage != vorlane::Shortage::None) {
    Say("error: ", std::string(outcome.shortage == vorlane::Shortage::Memory
                                   ? "out of memory"
                                   : "too many open files, even with every other file of the run closed") +
                       "; the result files hold the records written so far, without a summary");
    return kExitError;
  }
  int exitCode = kExitDone;
  for (std::size_t k = 0; k < outcome.codes.size(); ++k) {
    if (outcome.codes[k].complete) continue;
    Say("error: ", WhatWentWrong(outcome.codes[k], outcome, resultPaths[k]));
    const vorlane::FileProblem problem = outcome.codes[k].error.problem;
    const bool refused = problem == vorlane::FileProblem::IsOutput || problem == vorlane::FileProblem::HasOtherNames;
    exitCode = std::max(exitCode, refused ? kExitError : kExitIncomplete);
  }
  for (const std::string& folder : entries.unreadableFolders) {
    Say("error: ", "the folder " + Quoted(folder) + " could not be read; its files were not scanned");
    exitCode = kExitIncomplete;
  }
  std::string successLines;
  for (std::size_t k = 0; k < outcome.codes.size() && !args.quiet; ++k) {
    const vorlane::CodeOutcome& code = outcome.codes[k];
    if (!code.complete) continue;
    successLines += std::to_string(outcome.entries) + (outcome.entries == 1 ? " entry" : " entries") + " scanned (" +
                    std::to_string(outcome.missing) + " missing), " + std::to_string(code.occurrences) +
                    (code.occurrences == 1 ? " occurrence" : " occurrences") + " of <" +
                    vorlane::Cp1252ToUtf8(code.upperCode) + "> found, result in " + resultPaths[k] + "\n";
  }
  // Output that did not all reach its reader is no success: a script would
  // go on with less than the run found.
  if (!json.ok(outputError) ||
      !vorlane::WriteText(args.json ? StandardStream::Error : StandardStream::Output, successLines, outputError)) {
    Say("error: ", "the output could not be printed: " + vorlane::DescribeSystemError(outputError));
    return kExitIncomplete;
  }
  return exitCode;
}

// What a lack of memory outside a run ends the program with: a line, if
// printing it finds the memory it may need.
int OutOfMemory() {
  try {
    int ignored = 0;
    vorlane::WriteText(StandardStream::Error, "vorlane-scan: error: out of memory\n", ignored);
  } catch (const std::bad_alloc&) {
  }
  return kExitError;
}

}  // namespace

#if defined(_WIN32)
// Windows hands a program its arguments as UTF-16 through this entry point,
// and as text in the system's code page, which may lack their characters,
// through main.
int wmain(int argc, wchar_t** argv) {
  try {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
      arguments.push_back(vorlane::Utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[i])));
    }
    return ScanCommand(arguments);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
#else
int main(int argc, char** argv) {
  try {
    return ScanCommand(std::vector<std::string>(argv, argv + argc));
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
#endif
