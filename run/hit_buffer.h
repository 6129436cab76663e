// The hits of one stretch of a file on their way from the thread that
// searches it to the thread that writes the records: one producer, one
// consumer, in order, in bounded memory.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "scan/file_scanner.h"
#include "scan/kernels/hit.h"

namespace vorlane {

class HitBuffer final : public HitSink {
 public:
  // Hits travel in batches of this many, and at most kMaxBatches of them
  // wait, so that a stretch dense with hits streams through instead of
  // piling up while earlier ones are still being written: a buffer holds at
  // most three batches, the one being filled included.
  static constexpr std::size_t kBatchHits = 1024;
  static constexpr std::size_t kMaxBatches = 2;

  // Takes the memory of every batch that the buffer may hold at once (the
  // one being filled, those waiting, the one being drained), so that the
  // searching side never allocates and so never fails for want of memory.
  // A buffer not prepared takes it as the hits come.
  void Prepare();

  // The searching side. Take waits while the buffer is full; once the
  // buffer is abandoned it drops the hit and returns false, so the search
  // stops, and so does Searched.
  bool Take(const Hit& hit) override;
  bool Searched(std::uint64_t end) override;
  // No more hits; end is how the search ended.
  void Finish(SearchEnd end);

  // The writing side: hands every hit to sink in order as it arrives, and
  // returns how the search ended once it has. When sink refuses a hit, the
  // buffer is abandoned at once and there is no end.
  std::optional<SearchEnd> DrainInto(HitSink& sink);
  // Nobody will drain the buffer: the search may stop without waiting.
  void Abandon();

 private:
  // False once the buffer is abandoned.
  bool Publish(std::optional<SearchEnd> end);

  std::vector<Hit> filling_;  // touched by the searching side only

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::vector<Hit>> ready_;  // oldest first
  std::vector<std::vector<Hit>> spare_;  // emptied batches, for the searching side to fill again
  std::optional<SearchEnd> end_;
  std::atomic<bool> abandoned_{false};  // read by the searching side without the lock
};

}  // namespace vorlane
