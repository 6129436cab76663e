// Progress of a run on a terminal: entries done of all, the share of the
// bytes read (or the bytes read, until all are counted), hits so far, the
// time left once it can be told, and the current file, its name's end kept
// and the middle of its path left out; fitted to the terminal's width,
// rewritten in place on stderr at most ten times a second, and wiped when
// the run ends or is stopped. Silent when stderr is not a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/output.h"
#include "cli/total_size.h"
#include "run/run_sink.h"

namespace vorlane::cli {

// What the progress line tells.
struct ProgressFigures {
  std::int64_t entry = 0;  // 1-based, of the entry being read
  std::int64_t entries = 0;
  std::uint64_t bytesRead = 0;
  std::optional<std::uint64_t> totalBytes;  // once known
  std::int64_t hits = 0;
  double seconds = 0;  // since the run started
  std::string path;    // the current entry, its bytes as the list holds them
};

// The progress line in at most `columns` columns, with every control
// character of the path escaped.
std::string ProgressLine(const ProgressFigures& figures, std::size_t columns);

class ProgressMeter final : public RunSink {
 public:
  // total: the entries' size, while it is being added up; may be null.
  ProgressMeter(std::int64_t entries, Output& output, const TotalSize* total, bool enabled);
  ~ProgressMeter();
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  bool enabled() const { return enabled_; }

  bool Begin(const EntryStart& entry) override;
  bool Missing() override { return true; }
  bool Take(const Hit& hit) override;
  bool Searched(std::uint64_t end) override;
  bool KeepsRunGoing() const override { return false; }

  // Wipes the line, if one is shown; the next showing draws it again.
  void Wipe();

 private:
  // Shows the figures now, or when the last showing is long enough ago.
  void Show(bool now);
  // Overwrites the line shown so far with text.
  void Overwrite(const std::string& text);

  bool enabled_;
  Output& output_;
  const TotalSize* total_;
  ProgressFigures figures_;
  std::uint64_t bytesBefore_ = 0;  // of the entries before the current one
  std::uint64_t bytesHere_ = 0;    // of the current entry
  std::size_t shownColumns_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastShown_{};
};

// "1.5 GiB", "12 KiB", "300 B".
std::string Bytes(std::uint64_t count);

}  // namespace vorlane::cli
