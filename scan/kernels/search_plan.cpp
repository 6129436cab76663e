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

SearchPlan::SearchPlan(const TargetSet& set, const KernelShape& shape)
    : targets(HeldTolerance(set)), filter(FilterKind::Ranges), index(targets) {
  const std::vector<DwordRange> exact = TargetRanges(targets);
  if (!exact.empty() && exact.size() <= std::min(shape.maxHalves, kMaxRanges)) {
    if (std::optional<std::vector<HalfRange>> rare = RareHalves(exact)) {
      filter = FilterKind::Halves;
      halves = std::move(*rare);
      ranges = exact;
      return;
    }
  }
  const bool lookups = shape.layout.tableLog2 > 0 && targets.tolerance <= kMaxBucketTolerance;
  if (lookups && exact.size() > shape.maxCompares) {
    filter = FilterKind::Buckets;
    buckets = MakeBucketTables(exact, shape.layout);
    return;
  }
  ranges = exact.size() <= kMaxRanges ? exact : CoveringRanges(exact, kMaxRanges);
}

}  // namespace vorlane
