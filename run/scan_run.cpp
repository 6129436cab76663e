#include "run/scan_run.h"

#include <algorithm>
#include <new>

#include "base/folders.h"
#include "base/processors.h"
#include "run/result_file.h"
#include "run/result_files.h"
#include "run/run_writer.h"
#include "scan/scan_query.h"

namespace vorlane {
namespace {

// Marks the run as in progress for the stop request while it lasts.
class RunInProgress {
 public:
  explicit RunInProgress(StopRequest& stop) : stop_(stop) { stop_.RunStarts(); }
  ~RunInProgress() { stop_.RunEnds(); }
  RunInProgress(const RunInProgress&) = delete;
  RunInProgress& operator=(const RunInProgress&) = delete;

 private:
  StopRequest& stop_;
};

std::string ResultPath(const std::string& folder, const std::string& code) {
  const std::string name = ResultFileName(code);
  return folder.empty() ? name : PathInFolder(folder, name);
}

// Reports the desktop program's progress as each entry begins.
class ProgressSink final : public RunSink {
 public:
  explicit ProgressSink(const std::function<void()>& progress) : progress_(progress) {}
  bool Begin(const EntryStart&) override {
    if (progress_) progress_();
    return true;
  }
  bool Missing() override { return true; }
  bool Take(const Hit&) override { return true; }
  bool KeepsRunGoing() const override { return false; }

 private:
  const std::function<void()>& progress_;
};

}  // namespace

int DefaultScanThreads() { return std::clamp(UsableProcessors(), 1, 8); }

RunOutcome ScanEntries(EntrySource& entries, const RunRequest& request, StopRequest& stop,
                       const std::vector<RunSink*>& sinks) {
  const RunInProgress inProgress(stop);
  const ScanQuery query = MakeScanQuery(request.codes, request.toleranceText);
  std::vector<std::string> paths;
  for (const std::string& code : request.codes) paths.push_back(ResultPath(request.outputFolder, code));
  ResultFiles results(paths, query.upperCodes, request.listFile, request.outputStreams, stop);
  // A run none of whose result files could be created has them take nothing.
  std::vector<RunSink*> all;
  if (results.Taking()) all.push_back(&results);
  all.insert(all.end(), sinks.begin(), sinks.end());

  RunWriter writer(all, request.codes.size(), stop);
  RunOutcome outcome;
  bool wentThrough = false;
  // When no sink takes what the files hold, no scenery file is read:
  // nothing would show what it held.
  try {
    if (writer.Accepting()) {
      ScanAhead ahead(entries, query.targets ? &*query.targets : nullptr, results.ids(), request.scan);
      ScanAhead::Step step = ScanAhead::Step::Written;
      while (step == ScanAhead::Step::Written && writer.Accepting()) {
        step = ahead.WriteNext(writer);
        if (step == ScanAhead::Step::Written) writer.EntryEnds();
      }
      wentThrough = step == ScanAhead::Step::NoMore;
      if (step == ScanAhead::Step::NoDescriptor) outcome.shortage = Shortage::Descriptors;
    }
  } catch (const std::bad_alloc&) {
    // A record is formed whole before it is written, so the file holds
    // whole records only.
    outcome.shortage = Shortage::Memory;
  }

  outcome.entries = writer.entries();
  outcome.missing = writer.missing();
  outcome.listFailed = wentThrough && entries.failed();
  outcome.stopSignal = stop.signal();
  if (wentThrough && !outcome.listFailed && outcome.stopSignal == 0 && outcome.shortage == Shortage::None) {
    try {
      results.WriteSummaries();
    } catch (const std::bad_alloc&) {
      outcome.shortage = Shortage::Memory;
    }
  }
  for (std::size_t k = 0; k < results.codes().size(); ++k) {
    const ResultFiles::Code& code = results.codes()[k];
    outcome.codes.push_back(
        {code.upperCode, writer.found()[k], code.path, code.occurrences, code.summarised, code.file.error()});
  }
  return outcome;
}

void RunScan(std::string_view codeText, std::string_view toleranceText,
             const std::function<void()>& progress, int scanThreads) {
  RunContext& run = CurrentRun();
  // Until the run says otherwise: a run without the memory to begin or to
  // end is no complete one.
  run.resultComplete = false;
  run.resultError = {};
  try {
    run.code = codeText;
    run.toleranceText = toleranceText;
    run.resultFileName = ResultFileName(run.code);

    ListEntries entries(run.listPath, run.fileCount);
    RunRequest request;
    request.codes = {run.code};
    request.toleranceText = run.toleranceText;
    request.listFile = IdOfPath(run.listPath);
    request.outputStreams = StandardOutputIds();
    request.scan.threads = scanThreads;
    ProgressSink progressSink(progress);
    const RunOutcome outcome = ScanEntries(entries, request, run.stop, {&progressSink});

    const CodeOutcome& result = outcome.codes.front();
    run.code = result.upperCode;
    run.occurrenceCount = result.occurrences;
    run.resultComplete = result.complete;
    run.resultError = result.error;
    run.listFailed = outcome.listFailed;
  } catch (const std::bad_alloc&) {
    // The result screen shows the result as not written.
  }
}

}  // namespace vorlane
