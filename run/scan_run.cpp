#include "run/scan_run.h"

#include <algorithm>

#include "base/processors.h"

#include "run/list_file.h"
#include "run/run_context.h"
#include "run/scan_ahead.h"
#include "scan/records.h"
#include "scan/result_file.h"
#include "scan/scan_file.h"

namespace vorlane {
namespace {

// The result file as the run writes it: a stop request ends the writing
// between two records.
class RunOutput final : public RecordSink {
 public:
  RunOutput(ResultFile& file, const StopRequest& stop) : file_(file), stop_(stop) {}

  bool Write(std::string_view record) override { return !stopped() && file_.Write(record); }
  bool Accepting() const override { return open(); }

  bool stopped() const { return stop_.signal() != 0; }
  // Whether records still reach the file.
  bool open() const { return file_.ok() && !stopped(); }

 private:
  ResultFile& file_;
  const StopRequest& stop_;
};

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

// Writes the records of every entry in list order while the next ones are
// scanned ahead; stops at the first entry that cannot be written or read.
void ScanEntries(RunContext& run, const ScanQuery& query, ResultFile& result, const std::function<void()>& progress,
                 int scanThreads) {
  RunOutput output(result, run.stop);
  ScanAhead ahead(query, scanThreads, result.id());
  ListPosition next;
  std::int64_t fetched = 0;
  for (std::int64_t index = 0; index < run.fileCount && output.open(); ++index) {
    for (; fetched < run.fileCount && ahead.HasRoom() && !next.failed; ++fetched) {
      const std::string entry = FetchListEntryAt(run.listPath, next);
      if (next.failed) break;  // the entries from here on are unknown
      ahead.Submit(entry, fetched);
    }
    if (index == fetched) {
      run.listFailed = true;
      break;
    }
    if (progress) progress();
    run.occurrenceCount += ahead.WriteOldest(output);
  }
}

}  // namespace

int DefaultScanThreads() { return std::clamp(UsableProcessors(), 1, 8); }

void RunScan(std::string_view codeText, std::string_view toleranceText,
             const std::function<void()>& progress, int scanThreads) {
  RunContext& run = CurrentRun();
  const RunInProgress inProgress(run.stop);
  run.code = codeText;
  run.toleranceText = toleranceText;
  run.resultFileName = ResultFileName(run.code);
  run.occurrenceCount = 0;
  run.listFailed = false;
  const ScanQuery query = MakeScanQuery(run.code, run.toleranceText);

  // When nothing can be written, no scenery file is read: nothing would show
  // what it held.
  ResultFile result = ResultFile::Create(run.resultFileName, IdOfPath(run.listPath));
  if (result.ok()) ScanEntries(run, query, result, progress, scanThreads);
  run.code = query.upperCode;
  const bool ended = result.ok() && !run.listFailed && run.stop.signal() == 0;
  if (ended) WriteSummaryRecord(result, run.occurrenceCount, run.code);
  run.resultError = result.error();
  run.resultComplete = ended && result.ok();
}

}  // namespace vorlane
