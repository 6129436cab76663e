#include "cli/scan_command.h"

#include <cstdlib>
#include <optional>

#include "base/code_page.h"
#include "base/console.h"
#include "base/file.h"
#include "base/folders.h"
#include "base/interrupts.h"
#include "cli/arguments.h"
#include "cli/code_set.h"
#include "cli/codes_file.h"
#include "cli/generate.h"
#include "cli/json_lines.h"
#include "cli/labelled_hits.h"
#include "cli/listing.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/progress_meter.h"
#include "cli/run_entries.h"
#include "cli/run_report.h"
#include "cli/shown_text.h"
#include "cli/total_size.h"
#include "run/interruption.h"
#include "run/scan_run.h"

namespace vorlane::cli {
namespace {

// "vorlane-scan EDDF list.txt": no list or folder where the list belongs,
// and a file or folder where the code belongs.
std::optional<std::string> SwappedHint(const Arguments& args) {
  if (!args.code || KindOf(args.listPath) != PathKind::Missing || KindOf(*args.code) == PathKind::Missing) {
    return std::nullopt;
  }
  return "no list file or folder at " + Quoted(args.listPath) + ", but " + Quoted(*args.code) +
         " is one: the list comes before the code (vorlane-scan " + Shown(*args.code) + " " + Shown(args.listPath) +
         ")";
}

// The codes of the command line and of the codes files, in that order.
CodeSet GatherCodes(const Arguments& args) {
  CodeGatherer codes;
  bool going = !args.code || codes.Add(*args.code);
  for (std::size_t k = 0; going && k < args.moreCodes.size(); ++k) going = codes.Add(args.moreCodes[k]);
  for (std::size_t k = 0; going && k < args.codesFiles.size(); ++k) {
    if (const std::optional<std::string> message = AddCodesFile(args.codesFiles[k], codes)) {
      CodeSet failed;
      failed.error = *message;
      return failed;
    }
  }
  return codes.Finish();
}

// Whether the listing is coloured: on a terminal that shows colours, unless
// the environment asks for none (NO_COLOR set and not empty), or when asked.
bool Colours(ColorChoice choice) {
  if (choice != ColorChoice::Auto) return choice == ColorChoice::Always;
  const char* noColour = std::getenv("NO_COLOR");
  return (noColour == nullptr || *noColour == '\0') && ShowsColours(StandardStream::Output);
}

// What keeps a run going that prints nothing of what it finds (the ident
// and airport searches with -q): the first hit answers the question, as
// grep -q stops at the first match, and the run ends there.
class FirstHit final : public RunSink {
 public:
  bool Begin(const EntryStart&) override { return true; }
  bool Missing() override { return true; }
  bool Take(const Hit&) override { return false; }
};

// The result files' folder, from the root; a message when it is unusable.
std::optional<std::string> CheckOutFolder(const std::string& folder) {
  switch (KindOf(folder)) {
    case PathKind::Folder: return std::nullopt;
    case PathKind::Missing: return "the output folder " + Quoted(folder) + " does not exist";
    default: return "the output folder " + Quoted(folder) + " is not a folder";
  }
}

}  // namespace

int ScanCommand(const std::vector<std::string>& arguments, StopRequest& stop) {
  HandleSignalsForRuns(stop);
  FailWritesToClosedPipes();
  Output output(stop);
  const ParsedArguments parsed = ParseArguments(arguments);
  switch (parsed.kind) {
    case ParsedArguments::Kind::Help: output.Print(UsageText()); return ReportPrinted(output);
    case ParsedArguments::Kind::Version: output.Print("vorlane-scan " VORLANE_VERSION "\n"); return ReportPrinted(output);
    case ParsedArguments::Kind::Generate:
      output.Print(Generated(parsed.arguments.generate, VORLANE_VERSION));
      return ReportPrinted(output);
    case ParsedArguments::Kind::Error: return ReportUsageError(parsed.error, output);
    case ParsedArguments::Kind::Run: break;
  }
  const Arguments& args = parsed.arguments;
  if (const std::optional<std::string> hint = SwappedHint(args)) return ReportUsageError(*hint, output);
  const CodeSet codes = GatherCodes(args);
  if (!codes.error.empty()) return ReportUsageError(codes.error, output);
  if (args.outFolder) {
    if (const std::optional<std::string> wrong = CheckOutFolder(*args.outFolder)) return ReportUsageError(*wrong, output);
  }
  auto opened = OpenRunEntries(args.listPath);
  if (const std::string* error = std::get_if<std::string>(&opened)) return ReportUsageError(*error, output);
  const RunEntries& entries = std::get<RunEntries>(opened);
  const ReportOptions report{args.quiet, args.json, args.mode};
  if (!args.quiet) {
    for (const std::string& warning : codes.warnings) output.Say("warning: " + warning);
  }
  if (entries.walked && entries.count == 0) return ReportNothingToScan(args.listPath, entries, report, output);

  RunRequest request;
  request.list = entries.list;
  request.outputFolder = args.outFolder ? Absolute(*args.outFolder) : entries.resultFolder;
  request.codes = codes.codes;
  request.mode = args.mode;
  request.tolerance = args.tolerance;
  request.outputStreams = StandardOutputIds();
  request.scan.threads = args.scanThreads > 0 ? args.scanThreads : DefaultScanThreads();
  std::vector<std::string> upperCodes;
  for (const std::string& code : codes.codes) upperCodes.push_back(UpperCase1252(code));

  const bool showProgress = !args.quiet && IsTerminal(StandardStream::Error);
  // Only a progress line shows the total, so only then is it added up.
  std::optional<TotalSize> total;
  if (showProgress) total.emplace(entries.again);
  ProgressMeter meter(entries.count, output, total ? &*total : nullptr, showProgress);
  output.BeforeLines([&meter] { meter.Wipe(); });
  JsonLines json(upperCodes, request.mode, output);
  Listing listing(upperCodes, {Colours(args.color), args.allHits, args.only}, output);
  std::vector<LabelledSink*> printers;
  if (args.json) printers.push_back(&json);
  if (Lists(args)) printers.push_back(&listing);
  LabelledHits labelled(printers, args.only);
  FirstHit firstHit;
  std::vector<RunSink*> sinks;
  if (!printers.empty()) sinks.push_back(&labelled);
  if (printers.empty() && args.mode != MatchMode::Tolerance) sinks.push_back(&firstHit);
  sinks.push_back(&meter);
  const RunOutcome outcome = ScanEntries(*entries.source, request, stop, sinks);
  meter.Wipe();
  output.BeforeLines({});

  if (args.json) json.Summaries(outcome, entries.unreadableFolders.empty());
  return ReportRun(outcome, entries, report, output);
}

}  // namespace vorlane::cli
