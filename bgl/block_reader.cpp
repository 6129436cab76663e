#include "bgl/block_reader.h"

#include <algorithm>
#include <cstring>

namespace vorlane::bgl {

ReadStatus BlockReader::Read(std::uint64_t offset, void* out, std::size_t count) {
  const std::uint8_t* bytes = nullptr;
  const ReadStatus status = View(offset, count, bytes);
  if (status == ReadStatus::Ok && count > 0) std::memcpy(out, bytes, count);
  return status;
}

// A fresh block from the offset on: walks go forward, so the records after
// this one are most likely read next.
ReadStatus BlockReader::ReadBlock(std::uint64_t offset, std::size_t count, const std::uint8_t*& bytes) {
  if (count > kBlockSize || offset > size_ || count > size_ - offset) return ReadStatus::Short;
  if (block_.empty()) block_.resize(kBlockSize);
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, size_ - offset));
  const ReadOutcome outcome = ReadAt(file_, offset, block_.data(), want);
  blockStart_ = offset;
  blockBytes_ = outcome.bytes;
  if (outcome.bytes < count) return outcome.failed ? ReadStatus::Failed : ReadStatus::Short;
  bytes = block_.data();
  return ReadStatus::Ok;
}

}  // namespace vorlane::bgl
