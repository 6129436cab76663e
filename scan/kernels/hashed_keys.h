// The filter for a few single 16-bit values: a table of them held in
// registers, where a lane finds the one slot its value could sit in with a
// multiply, a shift and a permute, and holds a key when the slot holds its
// value. One lookup per vector tests every key, where the Halves filter
// compares each key in turn.
//
// The keys are the values of the rare halves that the Halves filter would
// test (see half_ranges.h), such as an airport's ident over 32, the upper
// half of its region-and-airport dwords.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "scan/kernels/half_ranges.h"

namespace vorlane {

// The largest table: 64 slots of 16 bits, two 512-bit registers.
inline constexpr unsigned kMaxKeySlotsLog2 = 6;

struct HashedKeys {
  // Slot (v × multiplier mod 2^16) >> (16 - slotsLog2) holds a key v, or a
  // value that hashes to another slot and so never matches there.
  std::array<std::uint16_t, std::size_t{1} << kMaxKeySlotsLog2> slots{};
  std::uint16_t multiplier = 1;
  unsigned slotsLog2 = 0;
};

// A table of 2^slotsLog2 slots in which every value of the halves has a slot
// of its own, or none when they are more than maxKeys or half as many as the
// slots, or no multiplier tried spreads them.
std::optional<HashedKeys> HashKeys(const std::vector<HalfRange>& halves, unsigned slotsLog2, std::size_t maxKeys);

}  // namespace vorlane
