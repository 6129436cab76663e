// A chain of records, each an id (16 bits) and a size (32 bits, counting
// the 6-byte header), that should fill its container exactly: walked forward
// to the record that holds a position. Positions in ascending order walk the
// chain once; a position before the current record walks it again from the
// start. Each step moves at least one header forward, so a walk costs no
// more steps than the container has bytes.
#pragma once

#include <cstdint>

#include "bgl/block_reader.h"
#include "bgl/label.h"

namespace vorlane::bgl {

struct RecordHead {
  std::uint64_t offset = 0;  // absolute
  std::uint32_t size = 0;
  std::uint16_t id = 0;
  bool sizeFromContainer = false;  // a size field of 0 that stands for "to the end of the container"
};

class RecordChain {
 public:
  // The chain that fills [begin, end). With zeroSizeFills, a record whose
  // size field holds 0 reaches to the container's end (the name list's).
  RecordChain(std::uint64_t begin, std::uint64_t end, bool zeroSizeFills)
      : begin_(begin), end_(end), zeroSizeFills_(zeroSizeFills), next_(begin) {}

  // Walks to the record that holds position, which must lie in the
  // container. Detail::None when found (then record() is it); else why the
  // chain cannot be followed that far: BadRecord, ReadFailed or FileShrank.
  Detail Seek(BlockReader& reader, std::uint64_t position);

  const RecordHead& record() const { return current_; }

 private:
  Detail Fail(Detail detail);

  std::uint64_t begin_;
  std::uint64_t end_;
  bool zeroSizeFills_;
  RecordHead current_;
  bool hasCurrent_ = false;
  std::uint64_t next_;             // where the record after the current one starts
  Detail failure_ = Detail::None;  // why the chain cannot be followed from next_ on
};

}  // namespace vorlane::bgl
