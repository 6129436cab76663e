/*
 * Reads a file in 256 KiB blocks into one reused buffer. The last three bytes of each block are
 * carried to the front of the next, so windows that straddle blocks are searched with the next
 * block.
 */
#include "scan/stream_scan.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "scan/file_io.h"

namespace vorlane {
namespace {

constexpr std::size_t kReadBlock = std::size_t{256} << 10;
constexpr std::size_t kWindowBytes = 4;
constexpr std::size_t kCarry = kWindowBytes - 1;

struct ReadResult {
  std::size_t bytes = 0;
  bool failed = false;
};

// Fills the block unless the file ends or a read fails first.
ReadResult ReadBlock(int fd, std::uint8_t* into, std::size_t size) {
  ReadResult result;
  while (result.bytes < size) {
    const ssize_t n = io::Read(fd, into + result.bytes, size - result.bytes);
    if (n > 0) {
      result.bytes += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      result.failed = true;
      break;
    }
  }
  return result;
}

}  // namespace

ScanBuffers::ScanBuffers() : block(new std::uint8_t[kCarry + kReadBlock]) {}

StreamEnd ScanStream(int fd, WindowSearch& search, ScanBuffers& buffers, HitSink& sink) {
  std::uint8_t* const block = buffers.block.get();
  std::uint64_t base = 0;  // file offset of block[0]
  std::size_t carried = 0;
  for (bool first = true;; first = false) {
    const ReadResult read = ReadBlock(fd, block + carried, kReadBlock);
    // Only a first read that fails before any byte makes the file unreadable. Bytes read before a
    // later failure are still searched.
    if (read.failed && first && read.bytes == 0) return StreamEnd::Unreadable;
    const std::size_t available = carried + read.bytes;
    // The last three positions start no complete window yet. They are left out here, carried, and
    // searched with the next block.
    if (available >= kWindowBytes && !search.Search(block, available - kCarry, base, sink)) {
      return StreamEnd::Stopped;
    }
    if (read.failed) return StreamEnd::ReadError;
    // A short read means end of file, since ReadBlock stops early only at the end or on failure.
    if (read.bytes < kReadBlock) return StreamEnd::Complete;
    carried = std::min(available, kCarry);
    std::memmove(block, block + available - carried, carried);
    base += available - carried;
  }
}

}  // namespace vorlane
