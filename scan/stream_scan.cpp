#include "scan/stream_scan.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "scan/kernels/exact_windows.h"
#include "scan/kernels/kernel_choice.h"

namespace vorlane {
namespace {

constexpr std::size_t kReadBlock = std::size_t{256} << 10;
constexpr std::size_t kWindowBytes = 4;
constexpr std::size_t kCarry = kWindowBytes - 1;

// Runs the kernel over the windows of one block and confirms its candidates;
// false when the sink asked to stop.
bool ScanWindows(const std::uint8_t* data, std::size_t windows, std::uint64_t base,
                 const MatchTargets& targets, std::uint32_t* candidates, HitSink& sink) {
  const CandidateKernel kernel = ChosenKernel().kernel;
  for (std::size_t start = 0; start < windows; start += kMaxKernelWindows) {
    const std::size_t chunk = std::min(kMaxKernelWindows, windows - start);
    const std::size_t found = kernel(data + start, chunk, targets, candidates);
    for (std::size_t k = 0; k < found; ++k) {
      const std::size_t offset = start + candidates[k];
      const std::uint32_t value = LoadWindow(data + offset);
      if (WithinTolerance(value, targets.shifted, targets.tolerance) &&
          !sink.Take({base + offset, 0, HitKind::Code})) {
        return false;
      }
      if (WithinTolerance(value, targets.plain, targets.tolerance) &&
          !sink.Take({base + offset, 0, HitKind::Ils})) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

ScanBuffers::ScanBuffers()
    : block(new std::uint8_t[kCarry + kReadBlock]), candidates(new std::uint32_t[kMaxKernelWindows]) {}

StreamEnd ScanStream(const File& file, const MatchTargets& targets, ScanBuffers& buffers, HitSink& sink) {
  const std::uint64_t size = SizeOf(file).value_or(0);
  const std::uint64_t limit = size > 0 ? size : std::numeric_limits<std::uint64_t>::max();
  std::uint8_t* const block = buffers.block.get();
  std::uint64_t offset = 0;  // of the next byte to read
  std::uint64_t base = 0;    // file offset of block[0]
  std::size_t carried = 0;
  for (;;) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, limit - offset));
    const ReadOutcome read = ReadAt(file, offset, block + carried, wanted);
    if (read.failed && offset == 0 && read.bytes == 0) return StreamEnd::Unreadable;
    offset += read.bytes;
    const std::size_t available = carried + read.bytes;
    if (available >= kWindowBytes &&
        !ScanWindows(block, available - kCarry, base, targets, buffers.candidates.get(), sink)) {
      return StreamEnd::Stopped;
    }
    if (read.failed) return StreamEnd::ReadError;
    if (read.bytes < wanted || offset == limit) return StreamEnd::Complete;
    if (!sink.Searched(base + available - kCarry)) return StreamEnd::Stopped;
    carried = std::min(available, kCarry);
    std::memmove(block, block + available - carried, carried);
    base += available - carried;
  }
}

}  // namespace vorlane
