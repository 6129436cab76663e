#include "run/desktop_run.h"

#include <new>
#include <string>

#include "base/folders.h"
#include "run/path_from.h"
#include "run/result_file.h"
#include "run/run_context.h"

namespace vorlane {
namespace {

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

// The run that the context asks for: the list lies in the current folder,
// where the open-file dialog left it, and so does the result file.
RunRequest RequestOf(const RunContext& run, std::int64_t tolerance, int scanThreads) {
  const std::string folder = CurrentFolder().value_or(".");
  RunRequest request;
  request.list = PathFrom(folder, run.listPath);
  request.outputFolder = folder;
  request.codes = {run.code};
  request.tolerance = tolerance;
  request.outputStreams = StandardOutputIds();
  request.scan.threads = scanThreads;
  return request;
}

}  // namespace

void RunScan(std::string_view codeText, std::string_view toleranceText, std::int64_t tolerance,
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

    const RunRequest request = RequestOf(run, tolerance, scanThreads);
    ListEntries entries(request.list, run.fileCount);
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
