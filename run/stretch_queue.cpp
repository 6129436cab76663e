/*
 * Holds the run's two job lists, entries to open and stretches to search, with the counts of
 * openings and searches, under one mutex. Workers wait on work_ in Take and end each job with
 * FinishOpening or FinishSearch. The run's thread waits on done_ in Claim and AwaitIdle, and ends
 * each Claim with Opened. Take opens before it searches, and opens nothing while any entry lacks a
 * descriptor.
 */
#include "run/stretch_queue.h"

#include <algorithm>

namespace vorlane {

template <class Piece>
std::size_t StretchQueue::Add(std::deque<std::shared_ptr<Piece>>& to, std::shared_ptr<Piece> piece) {
  // The count includes the piece just added, so the first job queued returns 1.
  std::size_t waiting = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    to.push_back(std::move(piece));
    waiting = Waiting();
  }
  work_.notify_one();
  return waiting;
}

std::size_t StretchQueue::AddOpening(std::shared_ptr<AheadEntry> entry) { return Add(toOpen_, std::move(entry)); }

std::size_t StretchQueue::AddSearch(std::shared_ptr<Stretch> stretch) { return Add(unsearched_, std::move(stretch)); }

bool StretchQueue::Claim(AheadEntry& entry) {
  std::unique_lock<std::mutex> lock(mutex_);
  // A worker that is opening the entry notifies done_ in FinishOpening, after which the entry is
  // Done, Due or NoDescriptor.
  done_.wait(lock, [&] { return entry.opening.load() != Opening::Underway; });
  switch (entry.opening.load()) {
    case Opening::Done: return false;
    case Opening::Due: {
      // A Due entry may still wait in toOpen_; taking it out keeps a worker from opening it again
      // after this thread has.
      const auto listed = std::find_if(toOpen_.begin(), toOpen_.end(),
                                       [&](const std::shared_ptr<AheadEntry>& e) { return e.get() == &entry; });
      if (listed != toOpen_.end()) toOpen_.erase(listed);
      break;
    }
    // The retry no longer counts as lacking; Opened counts it again if it lacks a descriptor once
    // more.
    case Opening::NoDescriptor: --lacking_; break;
    case Opening::Underway: break;
  }
  entry.opening = Opening::Underway;
  return true;
}

void StretchQueue::Opened(AheadEntry& entry, Opening ended) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    EndOpening(entry, ended);
  }
  // No entry lacking a descriptor any more lets the workers open again.
  work_.notify_all();
}

void StretchQueue::EndOpening(AheadEntry& entry, Opening ended) {
  entry.opening = ended;
  if (ended == Opening::NoDescriptor) ++lacking_;
}

bool StretchQueue::Unqueue(const Stretch& stretch) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Stretches are queued in list order, so the oldest is at the front
  // unless a worker took it.
  const auto queued = std::find_if(unsearched_.begin(), unsearched_.end(),
                                   [&](const std::shared_ptr<Stretch>& s) { return s.get() == &stretch; });
  if (queued == unsearched_.end()) return false;
  unsearched_.erase(queued);
  return true;
}

void StretchQueue::ForgetOpenings() {
  const std::lock_guard<std::mutex> lock(mutex_);
  toOpen_.clear();
}

void StretchQueue::Forget(const AheadEntry& entry) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Only an entry left at NoDescriptor is still counted, and while it is, CanOpen stays false.
  if (entry.opening.load() == Opening::NoDescriptor) --lacking_;
}

std::size_t StretchQueue::lacking() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return lacking_;
}

void StretchQueue::AwaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return searching_ == 0 && !opening_; });
}

void StretchQueue::Stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    toOpen_.clear();
    unsearched_.clear();
  }
  work_.notify_all();
}

StretchQueue::Work StretchQueue::Take() {
  std::unique_lock<std::mutex> lock(mutex_);
  work_.wait(lock, [this] { return stopping_ || CanOpen() || !unsearched_.empty(); });
  if (stopping_) return {};
  Work work;
  // Entries are opened oldest first, one at a time; stretches are taken newest first, from the
  // back, which leaves the oldest for Unqueue.
  if (CanOpen()) {
    work.open = std::move(toOpen_.front());
    toOpen_.pop_front();
    work.open->opening = Opening::Underway;
    opening_ = true;
  } else {
    work.search = std::move(unsearched_.back());
    unsearched_.pop_back();
    ++searching_;
  }
  return work;
}

void StretchQueue::FinishOpening(AheadEntry& entry, Opening ended) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    EndOpening(entry, ended);
    opening_ = false;
    done_.notify_all();
  }
  work_.notify_one();  // the next entry may be opened
}

void StretchQueue::FinishSearch() {
  const std::lock_guard<std::mutex> lock(mutex_);
  --searching_;
  // Notified under the lock: the run's thread may end the queue as soon as
  // it sees the workers idle.
  done_.notify_all();
}

}  // namespace vorlane
