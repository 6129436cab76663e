// Turns a run's entries into work, on the run's thread: fetches them in list
// order, has each opened (by a worker, or here where no worker will), and
// cuts each opened file into the stretches that the threads search at once,
// as far ahead as memory and descriptors allow.
//
// The entries in flight hold their files open, beside the descriptors that
// the run holds anyway. A file (or the list) that cannot be opened for want
// of descriptors is opened again once the entries before it have closed
// theirs, and nothing is fetched past it meanwhile; it is never taken for a
// missing file. Opening ahead lets the system read ahead: each file's first
// stretch is asked for when it is opened, each later one when it is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "run/ahead_entry.h"
#include "run/entry_source.h"
#include "run/scan_workers.h"
#include "run/stretch_queue.h"
#include "scan/kernels/kernel_choice.h"
#include "scan/kernels/targets.h"

namespace vorlane {

struct PlannerLimits {
  int threads = 1;                 // the run's own thread counts as one
  std::uint64_t stretchBytes = 0;  // a file's stretches are this long
  std::size_t heldDescriptors = 0;  // what the run holds open beside the entries
};

class StretchPlanner {
 public:
  // targets null: nothing can hit, so files are only opened, to tell the
  // missing ones, and no worker is started.
  StretchPlanner(EntrySource& source, StretchQueue& queue, ScanWorkers& workers, const OpenRules& rules,
                 const TargetSet* targets, const KernelInfo& kernel, const PlannerLimits& limits);
  StretchPlanner(const StretchPlanner&) = delete;
  StretchPlanner& operator=(const StretchPlanner&) = delete;

  // Fetches, opens and cuts as far ahead as the bounds allow. Throws
  // std::bad_alloc when a fetched entry cannot be kept.
  void Fill();

  bool empty() const { return entries_.empty(); }
  // Every entry has been fetched (not: the source lacked a descriptor).
  bool sourceEnded() const { return sourceEnded_; }
  AheadEntry& front() { return *entries_.front(); }

  // Has the front entry opened, here unless a worker is opening it; false
  // when no descriptor is free for it even with every other file of the run
  // closed.
  bool OpenFront();
  // The front entry's next stretch, made (and maybe searched by a worker),
  // or null when it was not made, which leaves it to the run's thread.
  std::shared_ptr<Stretch> TakeNext(AheadEntry& entry);
  // Lets go of the entry's stretches that are not yet written, and makes
  // none more of them.
  void Drop(AheadEntry& entry);
  void PopFront();
  // Nobody will write what was made: workers waiting for room in a stretch's
  // hit buffer stop, and the entries let go of their stretches.
  void AbandonAll();

 private:
  bool PlanNext();
  bool OpenNext();
  bool FetchNext();
  // Opens the entry on this thread unless a worker opened it; how it ended.
  Opening OpenHere(AheadEntry& entry);
  // Makes the entry's next stretch and queues it; false when there is no
  // memory for it, which leaves it to the run's thread.
  bool Make(const std::shared_ptr<AheadEntry>& entry);
  void StartWorkersOnceDue(std::size_t waiting);
  // Closes every file of the run but the front entry's: the entries after
  // it are opened again later.
  void ReleaseAllButFront();

  EntrySource& source_;
  StretchQueue& queue_;
  ScanWorkers& workers_;
  const OpenRules& rules_;
  const TargetSet* const targets_;
  const KernelInfo& kernel_;
  const PlannerLimits limits_;
  const std::size_t maxStretches_;
  const std::size_t maxEntries_;

  std::deque<std::shared_ptr<AheadEntry>> entries_;  // fetched, not yet written
  std::size_t opened_ = 0;   // entries at the front whose opening is Done
  std::size_t planned_ = 0;  // entries at the front whose stretches are all made
  std::size_t made_ = 0;     // stretches made and not yet written
  std::int64_t fetched_ = 0;
  bool sourceEnded_ = false;
};

}  // namespace vorlane
