// The searcher: reads a stretch of an open file front to back in blocks and
// hands every dword in it that lies in a range of a code to a sink, in
// ascending order of position. A whole file is one stretch; a large one may
// be cut into several that threads search at once.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "base/file.h"
#include "scan/dword_search.h"
#include "scan/kernels/hit.h"
#include "scan/kernels/kernel_choice.h"
#include "scan/kernels/targets.h"

namespace vorlane {

// The dwords at positions begin to end - 1 of a file; their bytes run to
// end + 2.
struct PositionRange {
  static constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t begin = 0;
  std::uint64_t end = kToTheEnd;  // kToTheEnd: every dword up to the end of the file
};

enum class SearchEnd {
  Complete,    // every dword of the range was examined
  FileEnded,   // the file ended before the range did (it shrank); the dwords up to its end were examined
  ReadError,   // a read failed after the range's first bytes; later dwords were skipped
  Unreadable,  // the very first read of a range at the file's start failed; nothing was examined
  Stopped,     // the sink asked to stop
};

// The dwords of a file of `size` bytes, taken when its scan starts: no byte
// at or beyond it is read, so a file that grows meanwhile (the result file
// itself, say) contributes only the bytes it held then. A size of 0 may hide
// bytes (files under /proc have them), so such a file is read to its end.
PositionRange DwordsOf(std::uint64_t size);

// One searching thread's searcher, with buffers that it keeps from file to
// file, so that no file pays for fresh pages.
class FileScanner {
 public:
  explicit FileScanner(const TargetSet& targets, const KernelInfo& kernel = DefaultKernel());

  // Memory stays at the buffers' whatever the range.
  SearchEnd Scan(const File& file, const PositionRange& range, HitSink& sink);

 private:
  DwordSearch search_;
  std::unique_ptr<std::uint8_t[]> block_;
};

}  // namespace vorlane
