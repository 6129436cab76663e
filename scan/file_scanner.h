// The searcher: reads a stretch of an open file front to back in blocks, or
// maps it into memory, and hands every dword in it that lies in a range of a
// code to a sink, in ascending order of position. A whole file is one
// stretch; a large one may be cut into several that threads search at once.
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

  // One past the last byte that the dwords read, for an end that is known.
  std::uint64_t bytesEnd() const { return end + 3; }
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
  // Mapped bytes are held at most mapWindow at a time (a multiple of the
  // page size): the pages of a mapped file count in the process's resident
  // memory while they are mapped, and mapping and letting go of a window
  // costs more the smaller it is.
  static constexpr std::uint64_t kDefaultMapWindow = std::uint64_t{16} << 20;
  explicit FileScanner(const TargetSet& targets, const KernelInfo& kernel = DefaultKernel(),
                       std::uint64_t mapWindow = kDefaultMapWindow);

  // Reads the range in blocks. Memory stays at the buffers' whatever the
  // range.
  SearchEnd Scan(const File& file, const PositionRange& range, HitSink& sink);

  // The same, with the range's bytes mapped into memory instead of copied
  // out of the system's cache, which saves the copy where the system can
  // map files (kFilesCanBeMapped) and the range's end is known; elsewhere,
  // or when the mapping fails, it reads. The records are those that reading
  // gives: a hit goes to the sink only once the file is seen to still hold
  // its bytes, and where the file has shrunk under the mapping, or a mapped
  // byte could not be read, the rest of the range is read instead, which
  // tells how it ended.
  SearchEnd ScanMapped(const File& file, const PositionRange& range, HitSink& sink);

 private:
  // Hits of mapped bytes, held until the file is seen to hold them.
  class HeldHits final : public HitSink {
   public:
    HeldHits();
    bool Take(const Hit& hit) override;  // false once full
    void Clear() { count_ = 0; }
    const Hit* begin() const { return hits_.get(); }
    const Hit* end() const { return hits_.get() + count_; }
    bool empty() const { return count_ == 0; }

   private:
    std::unique_ptr<Hit[]> hits_;
    std::size_t count_ = 0;
  };

  DwordSearch search_;
  std::unique_ptr<std::uint8_t[]> block_;
  const std::uint64_t mapWindow_;
  HeldHits held_;
};

}  // namespace vorlane
