/*
 * Gathers every distinct 16-bit value of the half ranges as a key, then tries multipliers in turn
 * until each key hashes to a slot of its own. Empty slots get a filler that hashes elsewhere, so
 * no lane can match there.
 */
#include "scan/kernels/hashed_keys.h"

#include <algorithm>

namespace vorlane {
namespace {

// Odd multipliers tried in turn, each one different; a few dozen keys in
// twice as many slots find one within a few hundred.
constexpr unsigned kMultipliersTried = 4096;

std::uint16_t Multiplier(unsigned tried) { return static_cast<std::uint16_t>(0x9E37 + 0x4A8A * tried); }

unsigned SlotOf(std::uint16_t value, std::uint16_t multiplier, unsigned slotsLog2) {
  // The product is cut to 16 bits and its top slotsLog2 bits pick the slot; with slotsLog2 6 the
  // shift is 10.
  return static_cast<std::uint16_t>(std::uint32_t{value} * multiplier) >> (16 - slotsLog2);
}

}  // namespace

std::optional<HashedKeys> HashKeys(const std::vector<HalfRange>& halves, unsigned slotsLog2, std::size_t maxKeys) {
  const std::size_t slots = std::size_t{1} << slotsLog2;
  // With 64 slots, at most 32 keys even if maxKeys is larger.
  const std::size_t most = std::min(maxKeys, slots / 2);
  // Every value of every half once; halves may share values.
  std::vector<bool> seen(std::size_t{1} << 16, false);
  std::vector<std::uint16_t> keys;
  for (const HalfRange& half : halves) {
    // A range holds span + 1 values, so span >= most cannot fit.
    if (half.span >= most) return std::nullopt;
    for (std::uint32_t k = 0; k <= half.span; ++k) {
      const auto value = static_cast<std::uint16_t>(half.base + k);
      if (seen[value]) continue;
      if (keys.size() == most) return std::nullopt;
      seen[value] = true;
      keys.push_back(value);
    }
  }
  if (keys.empty()) return std::nullopt;

  for (unsigned tried = 0; tried < kMultipliersTried; ++tried) {
    const std::uint16_t multiplier = Multiplier(tried);
    std::vector<bool> taken(slots, false);
    HashedKeys table;
    table.multiplier = multiplier;
    table.slotsLog2 = slotsLog2;
    bool spread = true;
    for (const std::uint16_t key : keys) {
      const unsigned slot = SlotOf(key, multiplier, slotsLog2);
      if (taken[slot]) {
        spread = false;
        break;
      }
      taken[slot] = true;
      table.slots[slot] = key;
    }
    if (!spread) continue;
    for (unsigned slot = 0; slot < slots; ++slot) {
      if (taken[slot]) continue;
      // Counts up from 0 until the value hashes to another slot.
      std::uint16_t filler = 0;
      while (SlotOf(filler, multiplier, slotsLog2) == slot) ++filler;
      table.slots[slot] = filler;
    }
    return table;
  }
  return std::nullopt;
}

}  // namespace vorlane
