/*
 * Carries hits from the searching thread to the writing thread in batches under one mutex and
 * condition variable. Take fills a vector of its own; at kBatchHits hits, Publish moves it into
 * ready_ and takes a spare one to fill. DrainInto pops the oldest ready batch, hands its hits to
 * the sink outside the lock, then puts the emptied vector back in spare_. Abandon clears the queue
 * and wakes both sides so neither waits again.
 */
#include "run/hit_buffer.h"

#include <utility>

namespace vorlane {

namespace {

// The waiting batches, plus the one being filled and the one being drained.
constexpr std::size_t kBatchesAtOnce = HitBuffer::kMaxBatches + 2;

}  // namespace

void HitBuffer::Prepare() {
  filling_.reserve(kBatchHits);
  ready_.reserve(kMaxBatches);
  spare_.reserve(kBatchesAtOnce);
  // With filling_, this makes kBatchesAtOnce vectors, 2 + 2 = 4, each with room for kBatchHits
  // hits.
  while (spare_.size() < kBatchesAtOnce - 1) {
    spare_.emplace_back();
    spare_.back().reserve(kBatchHits);
  }
}

bool HitBuffer::Take(const Hit& hit) {
  if (filling_.capacity() == 0) filling_.reserve(kBatchHits);
  filling_.push_back(hit);
  // Below a full batch the hit just stays in filling_; the 1024th hit publishes it, waiting while
  // two batches are ready.
  return filling_.size() < kBatchHits ? !abandoned_.load() : Publish(std::nullopt);
}

bool HitBuffer::Searched(std::uint64_t) { return !abandoned_.load(); }

void HitBuffer::Finish(SearchEnd end) { Publish(end); }

bool HitBuffer::Publish(std::optional<SearchEnd> end) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return ready_.size() < kMaxBatches || abandoned_; });
  if (!abandoned_ && !filling_.empty()) {
    ready_.push_back(std::move(filling_));
    // Leaves a known empty vector when no spare is left, so that Take reserves afresh.
    filling_ = {};
    if (!spare_.empty()) {
      filling_ = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  // Hits not published, on abandonment, are dropped here, and the memory is kept.
  filling_.clear();
  if (end) end_ = end;
  // Notified under the lock: once the writing side sees the search finished
  // it may let go of the buffer.
  changed_.notify_all();
  return !abandoned_;
}

std::optional<SearchEnd> HitBuffer::DrainInto(HitSink& sink) {
  for (;;) {
    std::vector<Hit> batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return !ready_.empty() || end_; });
      if (ready_.empty()) return end_;
      batch = std::move(ready_.front());
      ready_.erase(ready_.begin());
      changed_.notify_all();
    }
    for (const Hit& hit : batch) {
      if (!sink.Take(hit)) {
        Abandon();
        return std::nullopt;
      }
    }
    batch.clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    // Goes back only while spare_ is below the capacity Prepare reserved, so an unprepared buffer
    // keeps none.
    if (spare_.size() < spare_.capacity()) spare_.push_back(std::move(batch));
  }
}

void HitBuffer::Abandon() {
  const std::lock_guard<std::mutex> lock(mutex_);
  abandoned_ = true;
  ready_.clear();
  changed_.notify_all();
}

}  // namespace vorlane
