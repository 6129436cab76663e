// The cheapest filter, for searches with few ranges: one 16-bit half of
// every dword tested against each range.
//
// A dword in a narrow range (a small tolerance around a target, an ident's
// type tags, an airport's regions) has its upper 16 bits in a range of at
// most two values and its lower 16 bits in a range as wide as the dword's,
// so testing one 16-bit half at every offset rejects almost every dword
// while handling twice as many offsets per vector as a 32-bit compare. A
// half whose range holds values of small magnitude is of no use: zero runs
// and small integers are everywhere in scenery data.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "scan/kernels/dword_ranges.h"

namespace vorlane {

// The 16-bit values base .. base + span, counted modulo 2^16; span is at
// most 0xFFFE. The kernels test the 16-bit value at every offset against the
// ranges of all codes, whichever half each range is for: a value in range
// is the lower half of the dword at its offset or the upper half of the
// dword two bytes before, and the exact test then looks at both.
struct HalfRange {
  std::uint16_t base = 0;
  std::uint16_t span = 0;
};

// A rare half range for each dword range, or none when some range has no
// rare half (or is too wide for one).
std::optional<std::vector<HalfRange>> RareHalves(const std::vector<DwordRange>& ranges);

// The half test as a signed compare (see AsSigned for dword ranges).
struct SignedRange16 {
  std::int16_t bias;
  std::int16_t limit;
};

inline SignedRange16 AsSigned(const HalfRange& range) {
  return {static_cast<std::int16_t>(range.base ^ 0x8000u), static_cast<std::int16_t>((range.span ^ 0x8000u) + 1)};
}

}  // namespace vorlane
