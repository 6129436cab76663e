#include "run/scan_run.h"

#include <algorithm>
#include <new>

#include "base/folders.h"
#include "base/processors.h"
#include "run/run_writer.h"
#include "run/records.h"
#include "run/result_file.h"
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
class ProgressObserver final : public RunObserver {
 public:
  explicit ProgressObserver(const std::function<void()>& progress) : progress_(progress) {}
  void EntryStarts(std::int64_t, const std::string&) override {
    if (progress_) progress_();
  }

 private:
  const std::function<void()>& progress_;
};

}  // namespace

int DefaultScanThreads() { return std::clamp(UsableProcessors(), 1, 8); }

RunOutcome ScanEntries(EntrySource& entries, const RunRequest& request, StopRequest& stop,
                       RunObserver& observer) {
  const RunInProgress inProgress(stop);
  const ScanQuery query = MakeScanQuery(request.codes, request.toleranceText);
  std::vector<CodeOutput> outputs;
  std::vector<FileId> resultFiles;
  for (std::size_t k = 0; k < request.codes.size(); ++k) {
    const std::string path = ResultPath(request.outputFolder, request.codes[k]);
    outputs.push_back({ResultFile::Create(path, request.listFile, request.outputStreams), query.upperCodes[k], path});
    if (outputs.back().file.id()) resultFiles.push_back(*outputs.back().file.id());
  }

  RunWriter writer(outputs, stop, observer);
  RunOutcome outcome;
  bool wentThrough = false;
  // When nothing can be written, no scenery file is read: nothing would show
  // what it held.
  try {
    if (writer.Accepting()) {
      ScanAhead ahead(entries, query.targets ? &*query.targets : nullptr, resultFiles, request.scan);
      ScanAhead::Step step;
      do {
        step = ahead.WriteNext(writer);
      } while (step == ScanAhead::Step::Written);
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
  const bool ended = wentThrough && !outcome.listFailed && outcome.stopSignal == 0;
  for (CodeOutput& output : outputs) {
    bool complete = false;
    if (ended && output.file.ok() && outcome.shortage == Shortage::None) {
      try {
        complete = WriteSummaryRecord(output.file, output.occurrences, output.upperCode);
      } catch (const std::bad_alloc&) {
        outcome.shortage = Shortage::Memory;
      }
    }
    outcome.codes.push_back({output.upperCode, output.resultPath, output.occurrences, complete, output.file.error()});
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
    ProgressObserver observer(progress);
    const RunOutcome outcome = ScanEntries(entries, request, run.stop, observer);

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
