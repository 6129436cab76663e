// What the command line prints: results on stdout; messages, success lines
// and the progress line on stderr. No print holds up a run that was asked
// to stop: a write that the stream does not take is then given up. When
// stdout's reader has gone, nothing more is printed there and the run stops
// as the signal for it would have stopped it, without a word.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "run/stop_request.h"

namespace vorlane::cli {

class Output {
 public:
  explicit Output(StopRequest& stop);

  // Results on stdout. Once some could not be printed, nothing more is:
  // false from then on.
  bool Print(std::string_view text);
  // A message line on stderr: "vorlane-scan: " and the line.
  void Say(std::string_view line);
  // Text on stderr as it is: success lines, the progress line.
  void Tell(std::string_view text);

  // Called before a message, and before results when stdout is a terminal:
  // the progress line is wiped there first.
  void BeforeLines(std::function<void()> wipe) { wipe_ = std::move(wipe); }

  bool readerGone() const { return readerGone_; }
  // The system's error code of the results that could not be printed; 0
  // when all were, or when the reader went (which is no failure).
  int failure() const { return failure_; }

 private:
  bool GiveUp() const { return stop_.signal() != 0; }

  StopRequest& stop_;
  std::function<void()> wipe_;
  bool stdoutIsTerminal_;
  bool lost_ = false;  // some results were not printed
  bool readerGone_ = false;
  int failure_ = 0;
};

}  // namespace vorlane::cli
