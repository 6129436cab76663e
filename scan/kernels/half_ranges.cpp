#include "scan/kernels/half_ranges.h"

namespace vorlane {
namespace {

// Beyond this, a range of dword values no longer fits two upper halves.
constexpr std::uint32_t kMaxHalfSpan = 0xFFFE;

// 16-bit values of a magnitude below this count as common in scenery data.
constexpr std::uint16_t kCommonMagnitude = 0x100;

bool Overlap(std::uint16_t a, std::uint16_t aSpan, std::uint16_t b, std::uint16_t bSpan) {
  return static_cast<std::uint16_t>(b - a) <= aSpan || static_cast<std::uint16_t>(a - b) <= bSpan;
}

bool Common(const HalfRange& range) {
  constexpr std::uint16_t kFrom = static_cast<std::uint16_t>(1 - kCommonMagnitude);
  constexpr std::uint16_t kSpan = 2 * (kCommonMagnitude - 1);
  return Overlap(range.base, range.span, kFrom, kSpan);
}

std::optional<HalfRange> RareHalf(const DwordRange& range) {
  if (range.span > kMaxHalfSpan) return std::nullopt;
  const std::uint32_t high = range.low + range.span;
  const HalfRange upper{static_cast<std::uint16_t>(range.low >> 16),
                        static_cast<std::uint16_t>((high >> 16) - (range.low >> 16))};
  if (!Common(upper)) return upper;
  const HalfRange lower{static_cast<std::uint16_t>(range.low), static_cast<std::uint16_t>(range.span)};
  if (!Common(lower)) return lower;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<HalfRange>> RareHalves(const std::vector<DwordRange>& ranges) {
  std::vector<HalfRange> halves;
  for (const DwordRange& range : ranges) {
    const std::optional<HalfRange> half = RareHalf(range);
    if (!half) return std::nullopt;
    halves.push_back(*half);
  }
  return halves;
}

}  // namespace vorlane
