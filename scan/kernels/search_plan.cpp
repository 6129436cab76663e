#include "scan/kernels/search_plan.h"

#include <algorithm>
#include <optional>

namespace vorlane {
namespace {

// Wider ranges would mark too many buckets to be worth a lookup.
constexpr std::uint32_t kMaxBucketSpan = 1u << 13;

}  // namespace

SearchPlan::SearchPlan(const TargetSet& targets, const KernelShape& shape)
    : inOrder(RangesInOrder(targets)), filter(FilterKind::Ranges), index(targets) {
  const std::vector<DwordRange> exact = TargetRanges(targets);
  const std::optional<std::vector<HalfRange>> rare = exact.empty() ? std::nullopt : RareHalves(exact);
  if (rare && exact.size() <= kMaxRanges) {
    const bool single = std::all_of(rare->begin(), rare->end(), [](const HalfRange& half) { return half.span == 0; });
    if (exact.size() <= (single ? shape.maxSingleHalves : shape.maxHalves)) {
      filter = FilterKind::Halves;
      halves = *rare;
      singleHalves = single;
      ranges = exact;
      return;
    }
  }
  // A key lets a step through wherever a 16-bit value equals it. An
  // airport's key, its ident over 32, is rare in scenery data; ident × 32
  // over 2^16 is shared by the 2,048 idents around it, which data full of
  // idents holds at many offsets, so those searches take the bucket table,
  // whose second lookup tells them apart.
  if (rare && shape.keySlotsLog2 > 0 && targets.mode == MatchMode::Airport) {
    if (std::optional<HashedKeys> hashed = HashKeys(*rare, shape.keySlotsLog2, shape.maxKeys)) {
      filter = FilterKind::Keys;
      keys = *hashed;
      return;
    }
  }
  const bool narrow = std::all_of(exact.begin(), exact.end(),
                                  [](const DwordRange& range) { return range.span <= kMaxBucketSpan; });
  if (shape.layout.tableLog2 > 0 && narrow && exact.size() > shape.maxCompares) {
    filter = FilterKind::Buckets;
    const BucketDomains& domains = targets.mode == MatchMode::Airport ? kRegionDomains : kIdentDomains;
    buckets = MakeBucketTables(exact, shape.layout, domains);
    return;
  }
  ranges = exact.size() <= kMaxRanges ? exact : CoveringRanges(exact, kMaxRanges);
}

}  // namespace vorlane
