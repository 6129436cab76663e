// Progress of a run on a terminal: entries done of all, bytes read, hits so
// far and the current file's name, cut to the terminal's width, rewritten in
// place on stderr at most ten times a second, and wiped when the run ends or
// is stopped. Silent when stderr is not a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "run/scan_run.h"

namespace vorlane::cli {

class ProgressMeter final : public RunObserver {
 public:
  ProgressMeter(std::int64_t entries, bool enabled);
  ~ProgressMeter();
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  void EntryStarts(std::int64_t index, const std::string& path) override;
  void HitWritten(std::size_t code, const Hit& hit, const std::string& path) override;
  void Searched(std::uint64_t end) override;

  // Wipes the line, if one is shown.
  void Finish();

 private:
  // Shows the counts now, or when the last showing is long enough ago.
  void Show(bool now);
  // Overwrites the line shown so far with text.
  void Overwrite(std::string text);

  bool enabled_;
  std::int64_t entries_;
  std::int64_t done_ = 0;
  std::uint64_t bytesBefore_ = 0;  // of the entries before the current one
  std::uint64_t bytesHere_ = 0;    // of the current entry
  std::int64_t hits_ = 0;
  std::string path_;
  std::size_t shownLength_ = 0;
  std::chrono::steady_clock::time_point lastShown_{};
};

// "1.5 GiB", "12 KiB", "300 B".
std::string Bytes(std::uint64_t count);

}  // namespace vorlane::cli
