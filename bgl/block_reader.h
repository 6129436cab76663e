// The reader's way into a file: reads through one buffered block, so that a
// walk over many small records costs a few large reads, and never beyond the
// size the file had when its scan started.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/file.h"
#include "bgl/label.h"

namespace vorlane::bgl {

enum class ReadStatus {
  Ok,
  Failed,  // the system reported an error
  Short,   // the file now ends before the bytes asked for
};

// What a label says of a read that did not bring its bytes.
inline Detail ReadDetail(ReadStatus status) {
  return status == ReadStatus::Failed ? Detail::ReadFailed : Detail::FileShrank;
}

class BlockReader {
 public:
  // The largest read the reader makes, and so the most one Read may ask for.
  static constexpr std::size_t kBlockSize = std::size_t{64} << 10;

  // file stays open while the reader is used; size is the file's size when
  // its scan started, beyond which nothing is read.
  BlockReader(const File& file, std::uint64_t size) : file_(file), size_(size) {}

  std::uint64_t size() const { return size_; }

  // Points `bytes` at the `count` bytes at offset, which stay valid until
  // the next call. The bytes must lie within size() and count may not exceed
  // kBlockSize; otherwise nothing is read and the result is Short.
  ReadStatus View(std::uint64_t offset, std::size_t count, const std::uint8_t*& bytes) {
    if (offset >= blockStart_ && offset - blockStart_ <= blockBytes_ && count <= blockBytes_ - (offset - blockStart_)) {
      bytes = block_.data() + (offset - blockStart_);
      return ReadStatus::Ok;
    }
    return ReadBlock(offset, count, bytes);
  }

  // Copies `count` bytes at offset into out, as View finds them.
  ReadStatus Read(std::uint64_t offset, void* out, std::size_t count);

 private:
  ReadStatus ReadBlock(std::uint64_t offset, std::size_t count, const std::uint8_t*& bytes);

  const File& file_;
  std::uint64_t size_;
  std::vector<std::uint8_t> block_;
  std::uint64_t blockStart_ = 0;
  std::size_t blockBytes_ = 0;  // the bytes of block_ that hold the file's
};

// Little-endian numbers of a byte buffer.
inline std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace vorlane::bgl
