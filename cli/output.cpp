#include "cli/output.h"

#include "base/console.h"
#include "cli/exit_status.h"

namespace vorlane::cli {

Output::Output(StopRequest& stop) : stop_(stop), stdoutIsTerminal_(IsTerminal(StandardStream::Output)) {}

bool Output::Print(std::string_view text) {
  // Once a line is lost, the lines after it would tell a story with a gap.
  if (lost_) return false;
  if (stdoutIsTerminal_ && wipe_) wipe_();
  int error = 0;
  const WriteResult result = WriteText(StandardStream::Output, text, error, [this] { return GiveUp(); });
  lost_ = result != WriteResult::Written;
  if (result == WriteResult::ReaderGone) {
    readerGone_ = true;
    stop_.Request(kClosedPipeSignal);
  }
  // A print given up after a stop needs no word: the stop says what happened.
  if (result == WriteResult::Failed) failure_ = error;
  return !lost_;
}

void Output::Say(std::string_view line) {
  if (wipe_) wipe_();
  // There is no better place to report that this failed.
  int ignored = 0;
  WriteText(StandardStream::Error, "vorlane-scan: " + std::string(line) + "\n", ignored, [this] { return GiveUp(); });
}

void Output::Tell(std::string_view text) {
  int ignored = 0;
  WriteText(StandardStream::Error, text, ignored, [this] { return GiveUp(); });
}

}  // namespace vorlane::cli
