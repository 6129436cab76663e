// Scans the next entries of a run, and the stretches of large files, on
// worker threads while the run writes the records of earlier ones. Entries
// are fetched and opened in order, and their hits come out in the order of
// the list and of positions, exactly as a scan on one thread gives them.
//
// How far it looks ahead is bounded by memory and by descriptors: the
// entries in flight hold their files open, beside the descriptors that the
// run holds anyway. A file (or the list) that cannot be opened for want of
// descriptors is opened again once the entries before it have closed
// theirs; it is never taken for a missing file. A worker whose buffers
// cannot be had is not started, and a worker never allocates once started.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/file.h"
#include "run/entry_source.h"
#include "run/hit_buffer.h"
#include "scan/file_scanner.h"
#include "scan/scenery_file.h"

namespace vorlane {

// What a writer learns of an entry before its records.
struct EntryStart {
  const std::string& path;  // as the list or the walk gave it
  std::int64_t index;       // 0-based, in list order
  const File* file;         // open while the entry is written; null when it names no file that can be read
  std::uint64_t size;       // the file's size when its scan started; 0 when it is not read
};

// Where the entries go, one after another in list order.
class EntryWriter {
 public:
  // Told first for every entry.
  virtual void Begin(const EntryStart& entry) = 0;
  // The entry names no file that can be read; false when nothing more can
  // be written.
  virtual bool Missing() = 0;
  // Takes the entry's hits in order of position.
  virtual HitSink& Hits() = 0;

 protected:
  ~EntryWriter() = default;
};

struct ScanAheadOptions {
  int threads = 1;  // the run's own thread counts as one
  const KernelInfo* kernel = &DefaultKernel();
  // A file of more bytes than this is cut into stretches of this many,
  // which the threads search at once.
  std::uint64_t stretchBytes = std::uint64_t{16} << 20;
};

class ScanAhead {
 public:
  // targets null: nothing can hit, so no file is read. An entry that is one
  // of the resultFiles is read only when its turn comes, so that it holds
  // every earlier record whatever the number of threads. The result files
  // are open, and count among the run's descriptors. Throws std::bad_alloc
  // when the run's own thread cannot have its buffers.
  ScanAhead(EntrySource& entries, const TargetSet* targets, std::vector<FileId> resultFiles,
            const ScanAheadOptions& options);
  // Stops the workers; what is not yet written is dropped.
  ~ScanAhead();
  ScanAhead(const ScanAhead&) = delete;
  ScanAhead& operator=(const ScanAhead&) = delete;

  enum class Step {
    Written,
    Refused,       // the writer took no more
    NoMore,        // every entry is written
    NoDescriptor,  // the next file, or the list, cannot be opened even with
                   // every other file of the run closed
  };

  // Writes the next entry to writer: its missing-file record or its hits.
  // After any step but Written nothing more may be written. Throws
  // std::bad_alloc when the run's own thread cannot have the memory to go
  // on; the records written until then are whole.
  Step WriteNext(EntryWriter& writer);

 private:
  struct Entry;
  struct Stretch;

  // Fetches, opens and plans entries, and queues their stretches, as far
  // ahead as memory and descriptors allow.
  void Fill();
  // Opens the entry's file and plans its stretches; an open that finds no
  // descriptor free leaves the entry waiting to be opened again.
  void Open(Entry& entry);
  // Makes the entry's next stretch and queues it; false when there is no
  // memory for it while other stretches are in flight, which leaves it for
  // later. Throws std::bad_alloc when none is in flight.
  bool Queue(const std::shared_ptr<Entry>& entry);
  // Waits until no worker holds a stretch, and with it an entry's file.
  void AwaitIdleWorkers();
  // Hands the entry's hits to the writer; how its search ended.
  SearchEnd WriteEntry(Entry& entry, EntryWriter& writer);
  // Scans the oldest stretch here if no worker has taken it, or passes on
  // what the worker finds; the search's end, or Stopped.
  SearchEnd WriteOldestStretch(HitSink& sink);
  // Takes the stretch back from the workers' queue; false when a worker has it.
  bool Unqueue(const Stretch& stretch);
  // Lets go of the entry's stretches that are not yet written, and queues
  // none more of them.
  void DropStretchesOf(Entry& entry);
  void StartWorkers();
  void Work(FileScanner& scanner);

  EntrySource& source_;
  const TargetSet* const targets_;
  const std::vector<FileId> resultFiles_;
  const ScanAheadOptions options_;
  const std::size_t maxStretches_;
  const std::size_t maxEntries_;
  std::int64_t fetched_ = 0;
  bool sourceEnded_ = false;
  std::unique_ptr<FileScanner> scanner_;  // the run's own thread's

  // The run's thread only: entries fetched and stretches made, not yet written.
  std::deque<std::shared_ptr<Entry>> entries_;
  std::deque<std::shared_ptr<Stretch>> stretches_;

  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable idle_;
  std::deque<std::shared_ptr<Stretch>> unscanned_;  // queued, not yet taken; shared with the workers
  std::size_t scanning_ = 0;  // workers that hold a stretch
  bool stopping_ = false;
  bool workersStarted_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace vorlane
