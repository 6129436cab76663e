// Ranges of dword values, the unit that the vector kernels compare whole
// dwords with: every range of a set, and a few ranges that cover many for a
// filter that cannot afford one compare each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scan/kernels/targets.h"

namespace vorlane {

// The ranges of every code of the set, each once however many codes share
// it.
std::vector<DwordRange> TargetRanges(const TargetSet& targets);

// A range with the code and the kind of hit that it gives.
struct CodeRange {
  DwordRange values;
  std::uint32_t code;
  HitKind kind;
};

// Every range of every code of the set, in the order their hits are
// reported at one position.
std::vector<CodeRange> RangesInOrder(const TargetSet& targets);

// At most maxRanges ranges (at least two) that together hold every value of
// the given ranges: the ranges are joined across the gaps that would let
// through the fewest values, gaps among the small magnitudes that fill
// scenery data counting as larger. No range spans all 2^32 values.
std::vector<DwordRange> CoveringRanges(const std::vector<DwordRange>& ranges, std::size_t maxRanges);

// The range test as a signed compare, for instruction sets that have no
// unsigned one: lane - bias < limit (signed, wrapping subtraction) holds
// exactly when lane - low <= span (unsigned). The span must be below 2^32 - 1.
struct SignedRange32 {
  std::int32_t bias;
  std::int32_t limit;
};

inline SignedRange32 AsSigned(const DwordRange& range) {
  return {static_cast<std::int32_t>(range.low ^ 0x80000000u),
          static_cast<std::int32_t>((range.span ^ 0x80000000u) + 1)};
}

}  // namespace vorlane
