#include "run/scan_workers.h"

#include <new>
#include <system_error>

namespace vorlane {

ScanWorkers::~ScanWorkers() {
  queue_.Stop();
  for (std::thread& thread : threads_) thread.join();
}

void ScanWorkers::Start(int count, const TargetSet& targets, const KernelInfo& kernel) {
  started_ = true;
  // Fewer workers, or none, do the work all the same: the run's thread
  // opens and searches what no worker takes.
  try {
    threads_.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      auto scanner = std::make_unique<FileScanner>(targets, kernel, mapWindow_);
      threads_.emplace_back([this, scanner = std::move(scanner)] { Work(*scanner); });
    }
  } catch (const std::bad_alloc&) {
    // No memory for another worker's buffers.
  } catch (const std::system_error&) {
    // The system has no more threads to give.
  }
}

void ScanWorkers::Work(FileScanner& scanner) {
  for (;;) {
    StretchQueue::Work work = queue_.Take();
    if (work.open) {
      Opening ended = Opening::Done;
      try {
        if (!OpenEntry(*work.open, rules_)) ended = Opening::NoDescriptor;
      } catch (const std::bad_alloc&) {
        ended = Opening::Due;
      }
      queue_.FinishOpening(*work.open, ended);
    } else if (work.search) {
      Stretch& stretch = *work.search;
      stretch.hits.Finish(SearchStretch(scanner, *stretch.entry, stretch.dwords, stretch.hits));
      work.search.reset();  // and with it, maybe, the entry's file
      queue_.FinishSearch();
    } else {
      return;
    }
  }
}

}  // namespace vorlane
