#include "scan/file_scanner.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/mapped_file.h"

namespace vorlane {
namespace {

constexpr std::size_t kReadBlock = std::size_t{256} << 10;
constexpr std::size_t kDwordBytes = 4;
constexpr std::size_t kCarry = kDwordBytes - 1;

// Mapped bytes are searched in pieces of this many, after each of which the
// file's size is looked at once and the piece's hits passed on: a cost of
// one call per MiB.
constexpr std::uint64_t kMappedPiece = std::uint64_t{1} << 20;
// Hits held back at most, of one piece; a piece with more is searched on
// from the position of the last one held.
constexpr std::size_t kHeldHits = 1024;

}  // namespace

PositionRange DwordsOf(std::uint64_t size) {
  if (size == 0) return {};
  return {0, size < kDwordBytes ? 0 : size - kCarry};
}

FileScanner::HeldHits::HeldHits() : hits_(new Hit[kHeldHits]) {}

bool FileScanner::HeldHits::Take(const Hit& hit) {
  if (count_ == kHeldHits) return false;
  hits_[count_++] = hit;
  return true;
}

FileScanner::FileScanner(const TargetSet& targets, const KernelInfo& kernel, std::uint64_t mapWindow)
    : search_(targets, kernel), block_(new std::uint8_t[kCarry + kReadBlock]), mapWindow_(mapWindow) {}

SearchEnd FileScanner::Scan(const File& file, const PositionRange& range, HitSink& sink) {
  const bool toTheEnd = range.end == PositionRange::kToTheEnd;
  const std::uint64_t stopAt = toTheEnd ? range.end : range.end + kCarry;  // the byte after the last one read
  std::uint8_t* const block = block_.get();
  std::uint64_t offset = range.begin;  // of the next byte to read
  std::uint64_t base = range.begin;    // file offset of block[0]
  std::size_t carried = 0;
  for (;;) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, stopAt - offset));
    const ReadOutcome read = ReadAt(file, offset, block + carried, wanted);
    if (read.failed && read.bytes == 0 && offset == 0) return SearchEnd::Unreadable;
    offset += read.bytes;
    const std::size_t available = carried + read.bytes;
    const std::uint64_t dwords =
        std::min<std::uint64_t>(available < kDwordBytes ? 0 : available - kCarry, range.end - base);
    if (dwords > 0 && !search_.Search(block, static_cast<std::size_t>(dwords), base, sink)) {
      return SearchEnd::Stopped;
    }
    if (read.failed) return SearchEnd::ReadError;
    if (offset == stopAt) return SearchEnd::Complete;
    if (read.bytes < wanted) return toTheEnd ? SearchEnd::Complete : SearchEnd::FileEnded;
    if (!sink.Searched(base + dwords)) return SearchEnd::Stopped;
    carried = std::min(available, kCarry);
    std::memmove(block, block + available - carried, carried);
    base += available - carried;
  }
}

SearchEnd FileScanner::ScanMapped(const File& file, const PositionRange& range, HitSink& sink) {
  if constexpr (!kFilesCanBeMapped) {
    return Scan(file, range, sink);
  } else {
    if (range.end == PositionRange::kToTheEnd || range.end <= range.begin) return Scan(file, range, sink);
    for (std::uint64_t at = range.begin;;) {
      const std::uint64_t first = at - at % MappingGranularity();
      const std::uint64_t windowEnd = std::min(first + mapWindow_, range.end);
      const MappedBytes mapped(file, first, static_cast<std::size_t>(PositionRange{at, windowEnd}.bytesEnd() - first));
      if (!mapped.IsMapped()) return Scan(file, {at, range.end}, sink);
      while (at < windowEnd) {
        const std::uint64_t to = std::min(at + kMappedPiece, windowEnd);
        held_.Clear();
        bool full = false;
        auto search = [&] {
          full = !search_.Search(mapped.data() + (at - first), static_cast<std::size_t>(to - at), at, held_);
        };
        if (!TouchGuarded(mapped, search)) return Scan(file, {at, range.end}, sink);
        // Every dword before `done` has been searched: a search that filled
        // the held hits may have more at the last one's position.
        const std::uint64_t done = full ? (held_.end() - 1)->position : to;
        // A file that shrank shows zeros beyond its end up to the end of
        // its last page, which the search may have taken for its bytes.
        const std::optional<std::uint64_t> size = SizeOf(file);
        if (done == at || !size || *size < PositionRange{at, done}.bytesEnd()) {
          return Scan(file, {at, range.end}, sink);
        }
        for (const Hit& hit : held_) {
          if (hit.position < done && !sink.Take(hit)) return SearchEnd::Stopped;
        }
        if (done == range.end) return SearchEnd::Complete;
        if (!sink.Searched(done)) return SearchEnd::Stopped;
        at = done;
      }
    }
  }
}

}  // namespace vorlane
