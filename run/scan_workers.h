// The worker threads of a run: each opens the entries and searches the
// stretches that the queue hands it. A worker's searcher and its buffers
// are made before it starts, so that a worker whose buffers cannot be had
// is never started, and a started one never needs memory to search.
// Opening a file may take a little (its path's text): a worker that cannot
// have it leaves the entry to the run's thread, which opens it when its
// turn comes and can tell the run that memory ran out.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "run/ahead_entry.h"
#include "run/stretch_queue.h"
#include "scan/kernels/kernel_choice.h"
#include "scan/kernels/targets.h"

namespace vorlane {

class ScanWorkers {
 public:
  // Each worker's searcher holds mapped bytes at most mapWindow at a time.
  ScanWorkers(StretchQueue& queue, const OpenRules& rules, std::uint64_t mapWindow)
      : queue_(queue), rules_(rules), mapWindow_(mapWindow) {}
  // Stops the queue and waits for every worker.
  ~ScanWorkers();
  ScanWorkers(const ScanWorkers&) = delete;
  ScanWorkers& operator=(const ScanWorkers&) = delete;

  // Starts up to `count` workers, each with its own searcher for the
  // targets; fewer when memory or threads run short.
  void Start(int count, const TargetSet& targets, const KernelInfo& kernel);
  bool started() const { return started_; }
  bool running() const { return !threads_.empty(); }

 private:
  void Work(FileScanner& scanner);

  StretchQueue& queue_;
  const OpenRules rules_;
  const std::uint64_t mapWindow_;
  bool started_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vorlane
