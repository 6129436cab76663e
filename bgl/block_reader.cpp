#include "bgl/block_reader.h"

#include <algorithm>
#include <cstring>

namespace vorlane::bgl {

ReadStatus BlockReader::Read(std::uint64_t offset, void* out, std::size_t count) {
  if (count > kBlockSize || offset > size_ || count > size_ - offset) return ReadStatus::Short;
  const bool inBlock =
      offset >= blockStart_ && offset - blockStart_ <= blockBytes_ && count <= blockBytes_ - (offset - blockStart_);
  if (!inBlock) {
    // A fresh block from the offset on: walks go forward, so the records
    // after this one are most likely read next.
    if (block_.empty()) block_.resize(kBlockSize);
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, size_ - offset));
    const ReadOutcome outcome = ReadAt(file_, offset, block_.data(), want);
    blockStart_ = offset;
    blockBytes_ = outcome.bytes;
    if (outcome.bytes < count) return outcome.failed ? ReadStatus::Failed : ReadStatus::Short;
  }
  std::memcpy(out, block_.data() + (offset - blockStart_), count);
  return ReadStatus::Ok;
}

}  // namespace vorlane::bgl
