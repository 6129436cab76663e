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

}  // namespace

int DefaultScanThreads() { return std::clamp(UsableProcessors(), 1, 8); }

RunOutcome ScanEntries(EntrySource& entries, const RunRequest& request, StopRequest& stop,
                       const std::vector<RunSink*>& sinks) {
  const RunInProgress inProgress(stop);
  const ScanQuery query = MakeScanQuery(request.codes, request.mode, request.tolerance);
  std::vector<std::string> paths;
  if (request.mode == MatchMode::Tolerance) {
    for (const std::string& code : request.codes) {
      const std::string name = ResultFileName(code);
      paths.push_back(request.outputFolder.empty() ? name : PathInFolder(request.outputFolder, name));
    }
  }
  ResultFiles results(paths, query.upperCodes, IdOfPath(request.list), request.outputStreams, stop);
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
  outcome.wentThrough = wentThrough;
  outcome.listFailed = wentThrough && entries.failed();
  outcome.stopSignal = stop.signal();
  if (wentThrough && !outcome.listFailed && outcome.stopSignal == 0 && outcome.shortage == Shortage::None) {
    try {
      results.WriteSummaries();
    } catch (const std::bad_alloc&) {
      outcome.shortage = Shortage::Memory;
    }
  }
  for (std::size_t k = 0; k < request.codes.size(); ++k) {
    CodeOutcome& code = outcome.codes.emplace_back();
    code.upperCode = query.upperCodes[k];
    code.found = writer.found()[k];
    if (k < results.codes().size()) {
      const ResultFiles::Code& written = results.codes()[k];
      code.resultPath = written.path;
      code.occurrences = written.occurrences;
      code.complete = written.summarised;
      code.error = written.file.error();
    }
  }
  return outcome;
}

}  // namespace vorlane
