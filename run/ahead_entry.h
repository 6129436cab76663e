// An entry of a run on its way from the list to the writer, and the
// stretches of its file: fetched in list order, opened by whichever thread
// gets to it first, cut into stretches that threads search at once, and
// written when its turn comes.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/file.h"
#include "run/entry_source.h"
#include "run/hit_buffer.h"
#include "scan/file_scanner.h"
#include "scan/scenery_file.h"

namespace vorlane {

struct AheadEntry;

// A stretch of an entry's file that a worker searches into its hit buffer
// while earlier ones are written.
struct Stretch {
  Stretch(std::shared_ptr<AheadEntry> of, const PositionRange& its) : entry(std::move(of)), dwords(its) {}
  std::shared_ptr<AheadEntry> entry;  // keeps the file open while a worker reads it
  PositionRange dwords;
  HitBuffer hits;
};

// How far an entry's opening has come.
enum class Opening {
  Due,           // not yet opened
  Underway,      // a thread is opening it
  Done,          // opened, or found to name no file that can be read
  NoDescriptor,  // no descriptor was free: to be opened again
};

struct AheadEntry {
  AheadEntry(std::string entryPath, std::int64_t entryIndex) : path(std::move(entryPath)), index(entryIndex) {}

  const std::string path;  // as the list or the walk gave it
  const std::int64_t index;

  // Set by the thread that opens the entry, before the opening is Done; read
  // only once it is.
  SceneryFile file;
  bool deferred = false;    // one of the run's result files: read when its turn comes
  bool mapped = false;      // searched in mapped bytes instead of read
  std::uint64_t size = 0;   // when it was opened, or for a deferred entry when its turn came
  PositionRange dwords;     // of the file as large as it was when opened
  std::uint64_t stretches = 0;

  // Changed under the stretch queue's lock; Done is stored after the fields
  // above and read before them.
  std::atomic<Opening> opening{Opening::Due};

  // The run's thread only: the stretches made so far, and those of them not
  // yet written, oldest first.
  std::uint64_t madeStretches = 0;
  std::deque<std::shared_ptr<Stretch>> made;
};

// What opening an entry takes from its run.
struct OpenRules {
  const EntrySource& source;
  const std::vector<FileId>& resultFiles;
  bool search;  // false: nothing can hit, so no file is read
  std::uint64_t stretchBytes;
  std::uint64_t mapBytes;  // files of this size and more are mapped
};

// Opens the entry's file, plans its stretches, and asks the system to read
// the first of them ahead. False when no descriptor was free to open it,
// which others closing may end; the entry is then as if never opened.
bool OpenEntry(AheadEntry& entry, const OpenRules& rules);

// The dwords of the entry's k-th stretch.
PositionRange StretchRange(const AheadEntry& entry, std::uint64_t k, std::uint64_t stretchBytes);

// Searches the dwords of the entry's file in `range`, in mapped bytes or
// read, as the entry was planned.
SearchEnd SearchStretch(FileScanner& scanner, const AheadEntry& entry, const PositionRange& range, HitSink& sink);

}  // namespace vorlane
