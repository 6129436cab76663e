// Where a run hands what it finds, entry by entry in list order: the result
// files, JSON lines, a listing, progress. A sink is told each entry as it
// begins, then either that the entry names no file that can be read or the
// entry's hits in order of position as the search finds them, then that the
// entry has ended. Every call answers whether the sink takes more; once it
// has said no, it is told nothing more. The run reads on while a sink that
// keeps it going takes more, and no stop is asked for.
#pragma once

#include <cstdint>

#include "run/scan_ahead.h"
#include "scan/kernels/hit.h"

namespace vorlane {

class RunSink {
 public:
  // entry and what it refers to live until the entry has ended.
  virtual bool Begin(const EntryStart& entry) = 0;
  // The entry names no file that can be read.
  virtual bool Missing() = 0;
  virtual bool Take(const Hit& hit) = 0;
  // Every dword of the entry before end has been searched.
  virtual bool Searched(std::uint64_t end) {
    static_cast<void>(end);
    return true;
  }
  // Every hit of the entry has been told.
  virtual bool EntryEnds() { return true; }
  // False for a sink that only shows how the run goes (progress): it is
  // told as long as others keep the run going, and keeps it going for none.
  virtual bool KeepsRunGoing() const { return true; }

 protected:
  ~RunSink() = default;
};

}  // namespace vorlane
