#include "scan/kernels/search_plan.h"

#include <algorithm>
#include <optional>

namespace vorlane {
namespace {

// Wider ranges would mark too many buckets to be worth a lookup.
constexpr std::uint32_t kMaxBucketTolerance = 1u << 12;

TargetSet HeldTolerance(TargetSet targets) {
  targets.tolerance = std::min(targets.tolerance, kMaxTolerance);
  return targets;
}

}  // namespace

SearchPlan::SearchPlan(const TargetSet& set, const BucketLayout& layout)
    : targets(HeldTolerance(set)), filter(FilterKind::Ranges), index(targets) {
  const std::vector<WindowRange> exact = TargetRanges(targets);
  if (exact.size() <= kFewRanges) {
    ranges = exact;
    std::optional<std::vector<HalfRange>> rare = RareHalves(exact);
    if (!exact.empty() && rare) {
      filter = FilterKind::Halves;
      halves = std::move(*rare);
    }
    return;
  }
  if (layout.tableLog2 > 0 && targets.tolerance <= kMaxBucketTolerance) {
    filter = FilterKind::Buckets;
    buckets = MakeBucketTables(exact, layout);
    return;
  }
  ranges = exact.size() <= kMaxRanges ? exact : CoveringRanges(exact, kMaxRanges);
}

}  // namespace vorlane
