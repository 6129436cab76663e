// The work that a run hands its worker threads: entries to open, in list
// order, and stretches to search. Workers open the oldest entry first, one
// at a time, since opening ahead lets the system read ahead; then they
// search the newest stretch first, while the run's thread takes back the
// oldest one to search it itself when no worker has taken it, so that the
// two meet only when the run catches up with the workers. A stretch's hits
// come back through its hit buffer.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

#include "run/ahead_entry.h"

namespace vorlane {

class StretchQueue {
 public:
  // What a worker is to do: open an entry, or search a stretch; neither
  // once the queue has stopped.
  struct Work {
    std::shared_ptr<AheadEntry> open;
    std::shared_ptr<Stretch> search;
  };

  // The run's thread. Each of these returns how many jobs wait, or throws
  // std::bad_alloc and leaves the queue as it was.
  std::size_t AddOpening(std::shared_ptr<AheadEntry> entry);
  std::size_t AddSearch(std::shared_ptr<Stretch> stretch);

  // Takes the entry for the run's thread to open, or open again: true when
  // its opening is due or lacked a descriptor; false once it is Done,
  // waiting for a worker that is opening it. The taker tells Opened how
  // the opening ended: Done, NoDescriptor, or Due when it could not be tried.
  bool Claim(AheadEntry& entry);
  void Opened(AheadEntry& entry, Opening ended);
  // Takes the stretch back to search it on the run's thread; false when a
  // worker has it.
  bool Unqueue(const Stretch& stretch);
  // Forgets every entry waiting to be opened (they stay Due).
  void ForgetOpenings();
  // Forgets the entry, which is to be opened afresh as another object.
  void Forget(const AheadEntry& entry);
  // Entries whose opening lacked a descriptor and has not been tried again.
  std::size_t lacking();
  // Waits until no worker is opening an entry or holds a stretch.
  void AwaitIdle();
  // Every worker's Take returns nothing from now on.
  void Stop();

  // A worker: waits for work, and tells when it is done with it, having let
  // go of the stretch and with it, maybe, of a file. An entry is opened only
  // while none lacks a descriptor, so that the one that does gets the first
  // one that is let go of.
  Work Take();
  void FinishOpening(AheadEntry& entry, Opening ended);
  void FinishSearch();

 private:
  // Queues a piece of work and wakes a worker; how many pieces now wait.
  template <class Piece>
  std::size_t Add(std::deque<std::shared_ptr<Piece>>& to, std::shared_ptr<Piece> piece);
  bool CanOpen() const { return !opening_ && lacking_ == 0 && !toOpen_.empty(); }
  std::size_t Waiting() const { return toOpen_.size() + unsearched_.size(); }
  // Ends an opening, under the lock.
  void EndOpening(AheadEntry& entry, Opening ended);

  std::mutex mutex_;
  std::condition_variable work_;  // workers wait for work
  std::condition_variable done_;  // the run's thread waits for openings and idle workers
  std::deque<std::shared_ptr<AheadEntry>> toOpen_;
  std::deque<std::shared_ptr<Stretch>> unsearched_;
  bool opening_ = false;        // a worker is opening an entry
  std::size_t lacking_ = 0;     // entries whose opening lacked a descriptor
  std::size_t searching_ = 0;   // workers that hold a stretch
  bool stopping_ = false;
};

}  // namespace vorlane
