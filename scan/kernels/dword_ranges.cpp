/*
 * Builds the value ranges the kernels compare with. TargetRanges gathers every code's ranges into
 * one sorted list without repeats, and RangesInOrder keeps each range with its code and kind, in
 * code order. CoveringRanges splits wrapping ranges and merges pieces that overlap or touch. It
 * then joins the neighbours whose gap costs least until few enough remain.
 */
#include "scan/kernels/dword_ranges.h"

#include <algorithm>
#include <limits>

namespace vorlane {
namespace {

constexpr std::uint64_t kValues = std::uint64_t{1} << 32;

// Values below this are common in scenery data (zero runs, small integers);
// letting one of them through costs as much as letting through this many
// other values.
constexpr std::uint64_t kCommonBelow = std::uint64_t{1} << 16;
constexpr std::uint64_t kCommonWeight = 1024;

// Inclusive, never wrapping.
struct Piece {
  std::uint64_t first;
  std::uint64_t last;
};

// Example: a piece ending at 99 and the next starting at 200 leave the gap [100, 200). All 100
// values lie below 2^16, so the cost is 100 + 1023 × 100 = 102400.
std::uint64_t GapCost(const Piece& before, const Piece& after) {
  const std::uint64_t from = before.last + 1, to = after.first;  // the gap is [from, to)
  const std::uint64_t common = from < kCommonBelow ? std::min(to, kCommonBelow) - from : 0;
  return (to - from) + (kCommonWeight - 1) * common;
}

}  // namespace

std::vector<DwordRange> TargetRanges(const TargetSet& targets) {
  std::vector<DwordRange> ranges;
  for (const CodeTargets& code : targets.codes) {
    for (const TargetRange& range : code.ranges) ranges.push_back(range.values);
  }
  std::sort(ranges.begin(), ranges.end(),
            [](const DwordRange& a, const DwordRange& b) { return a.low != b.low ? a.low < b.low : a.span < b.span; });
  // Sorting by low, then span, puts equal ranges side by side, which is what unique needs to drop
  // each repeat.
  ranges.erase(std::unique(ranges.begin(), ranges.end()), ranges.end());
  return ranges;
}

std::vector<CodeRange> RangesInOrder(const TargetSet& targets) {
  std::vector<CodeRange> ranges;
  for (std::uint32_t code = 0; code < targets.codes.size(); ++code) {
    for (const TargetRange& range : targets.codes[code].ranges) ranges.push_back({range.values, code, range.kind});
  }
  return ranges;
}

std::vector<DwordRange> CoveringRanges(const std::vector<DwordRange>& ranges, std::size_t maxRanges) {
  std::vector<Piece> pieces;
  for (const DwordRange& range : ranges) {
    const std::uint64_t last = std::uint64_t{range.low} + range.span;
    if (last < kValues) {
      pieces.push_back({range.low, last});
    } else {
      pieces.push_back({range.low, kValues - 1});
      pieces.push_back({0, last - kValues});
    }
  }
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.first < b.first; });
  std::vector<Piece> merged;
  for (const Piece& piece : pieces) {
    // The + 1 also merges pieces that merely touch; in 64 bits it cannot overflow.
    if (!merged.empty() && piece.first <= merged.back().last + 1) {
      merged.back().last = std::max(merged.back().last, piece.last);
    } else {
      merged.push_back(piece);
    }
  }
  // At least two pieces are kept even when maxRanges is below two.
  while (merged.size() > std::max<std::size_t>(maxRanges, 2)) {
    std::size_t cheapest = 0;
    std::uint64_t cheapestCost = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t i = 0; i + 1 < merged.size(); ++i) {
      const std::uint64_t cost = GapCost(merged[i], merged[i + 1]);
      if (cost < cheapestCost) {
        cheapest = i;
        cheapestCost = cost;
      }
    }
    // The pieces are sorted and disjoint, so taking the next piece's end swallows the gap between
    // them.
    merged[cheapest].last = merged[cheapest + 1].last;
    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(cheapest) + 1);
  }
  // One piece over all 2^32 values would need a span that uint32 cannot hold, so it becomes two
  // halves.
  if (merged.size() == 1 && merged[0].first == 0 && merged[0].last == kValues - 1) {
    merged = {{0, kValues / 2 - 1}, {kValues / 2, kValues - 1}};
  }
  std::vector<DwordRange> covering;
  for (const Piece& piece : merged) {
    covering.push_back({static_cast<std::uint32_t>(piece.first), static_cast<std::uint32_t>(piece.last - piece.first)});
  }
  return covering;
}

}  // namespace vorlane
