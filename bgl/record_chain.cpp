/*
 * Follows a record chain lazily. It keeps the last record found and where the next one begins, so
 * seeks in ascending order read each header once.
 */
#include "bgl/record_chain.h"

#include "bgl/format.h"

namespace vorlane::bgl {

// The stored failure makes later forward seeks return the same detail without reading again; only
// a seek behind next_ clears it.
Detail RecordChain::Fail(Detail detail) {
  failure_ = detail;
  return detail;
}

Detail RecordChain::Seek(BlockReader& reader, std::uint64_t position) {
  if (position < begin_ || position >= end_) return Detail::BadRecord;
  // A position inside the record already found needs no read at all.
  if (hasCurrent_ && position >= current_.offset && position - current_.offset < current_.size) return Detail::None;
  // Going backwards restarts the walk from the container's start and forgets any earlier failure.
  if (position < next_) {
    hasCurrent_ = false;
    next_ = begin_;
    failure_ = Detail::None;
  }
  if (failure_ != Detail::None) return failure_;
  while (true) {
    const std::uint64_t at = next_;
    // A tail shorter than a 6-byte header, for example 4 leftover bytes, cannot start a record, so
    // the chain does not fill its container.
    if (end_ - at < kRecordHeaderSize) return Fail(Detail::BadRecord);
    const std::uint8_t* head = nullptr;
    if (const ReadStatus status = reader.View(at, kRecordHeaderSize, head); status != ReadStatus::Ok) {
      return Fail(ReadDetail(status));
    }
    RecordHead record{.offset = at, .size = Le32(head + 2), .id = Le16(head)};
    if (record.size == 0 && zeroSizeFills_) {
      record.size = static_cast<std::uint32_t>(end_ - at);
      record.sizeFromContainer = true;
    }
    // Rejecting sizes below the header guarantees each step advances; accepting 0 here would loop
    // forever.
    if (record.size < kRecordHeaderSize || record.size > end_ - at) return Fail(Detail::BadRecord);
    current_ = record;
    hasCurrent_ = true;
    next_ = at + record.size;
    if (position < next_) return Detail::None;
  }
}

}  // namespace vorlane::bgl
