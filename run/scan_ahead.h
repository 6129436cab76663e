// Scans the next entries of a run, and the stretches of large files, on
// worker threads while the run writes the records of earlier ones, and
// hands them to a writer in list order, with their hits in the order of
// positions, exactly as a scan on one thread gives them. A planner fetches
// the entries and cuts their files into stretches, a queue hands the
// opening of entries and the search of stretches to workers, and the
// run's thread writes each entry in its turn, searching itself what no
// worker has taken (run/stretch_planner.h, run/stretch_queue.h,
// run/scan_workers.h). Large files are mapped into memory rather than read,
// where the system can map files.
//
// How far it looks ahead is bounded by memory and by descriptors. A file
// (or the list) that cannot be opened for want of descriptors is opened
// again once the entries before it have closed theirs; it is never taken
// for a missing file. A worker whose buffers cannot be had is not started,
// and a worker never needs memory to search once started.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/file.h"
#include "run/ahead_entry.h"
#include "run/entry_source.h"
#include "run/scan_workers.h"
#include "run/stretch_planner.h"
#include "run/stretch_queue.h"
#include "scan/file_scanner.h"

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
  // A file of at least this many bytes is mapped into memory, where the
  // system can map files, instead of read in blocks: below it, mapping and
  // letting go of the pages costs more than copying them.
  std::uint64_t mapBytes = std::uint64_t{1} << 20;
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
  // Hands the entry's hits to the writer; how its search ended.
  SearchEnd WriteEntry(AheadEntry& entry, EntryWriter& writer);
  // Searches the entry's k-th stretch here if no worker has taken it, or
  // passes on what the worker finds; the search's end, or Stopped.
  SearchEnd WriteStretch(AheadEntry& entry, std::uint64_t k, HitSink& sink);

  const TargetSet* const targets_;
  const std::vector<FileId> resultFiles_;
  const ScanAheadOptions options_;
  const OpenRules rules_;
  std::unique_ptr<FileScanner> scanner_;  // the run's own thread's
  // Declared in this order so that the planner goes first and the workers
  // before the queue they take work from.
  StretchQueue queue_;
  ScanWorkers workers_;
  StretchPlanner planner_;
};

}  // namespace vorlane
