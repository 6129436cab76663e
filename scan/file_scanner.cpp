#include "scan/file_scanner.h"

#include <algorithm>
#include <cstring>

namespace vorlane {
namespace {

constexpr std::size_t kReadBlock = std::size_t{256} << 10;
constexpr std::size_t kDwordBytes = 4;
constexpr std::size_t kCarry = kDwordBytes - 1;

}  // namespace

PositionRange DwordsOf(std::uint64_t size) {
  if (size == 0) return {};
  return {0, size < kDwordBytes ? 0 : size - kCarry};
}

FileScanner::FileScanner(const TargetSet& targets, const KernelInfo& kernel)
    : search_(targets, kernel), block_(new std::uint8_t[kCarry + kReadBlock]) {}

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

}  // namespace vorlane
