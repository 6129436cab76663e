// The bytes of all of a run's entries, added up on a thread of its own
// while the run reads them, for the progress line's share done and time
// left. An entry that names no readable file counts nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "run/entry_source.h"

namespace vorlane::cli {

class TotalSize {
 public:
  // entries: makes the entries to add up, on the thread, since making them
  // may take as long as a folder's walk.
  explicit TotalSize(std::function<std::unique_ptr<EntrySource>()> entries);
  // Stops the adding up, if it is still going, and waits for its thread.
  ~TotalSize();
  TotalSize(const TotalSize&) = delete;
  TotalSize& operator=(const TotalSize&) = delete;

  // Once every entry is counted.
  std::optional<std::uint64_t> bytes() const;

 private:
  void AddUp(const std::function<std::unique_ptr<EntrySource>()>& makeEntries);

  std::atomic<bool> stopping_{false};
  std::atomic<bool> done_{false};
  std::atomic<std::uint64_t> bytes_{0};
  std::thread thread_;
};

}  // namespace vorlane::cli
