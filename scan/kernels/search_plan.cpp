#include "scan/kernels/search_plan.h"

#include <algorithm>
#include <optional>

namespace vorlane {
namespace {

// Wider ranges would mark too many buckets to be worth a lookup.
constexpr std::uint32_t kMaxBucketSpan = 1u << 13;

}  // namespace

SearchPlan::SearchPlan(const TargetSet& set, const KernelShape& shape)
    : targets(set), filter(FilterKind::Ranges), index(targets) {
  const std::vector<DwordRange> exact = TargetRanges(targets);
  if (!exact.empty() && exact.size() <= std::min(shape.maxHalves, kMaxRanges)) {
    if (std::optional<std::vector<HalfRange>> rare = RareHalves(exact)) {
      filter = FilterKind::Halves;
      halves = std::move(*rare);
      ranges = exact;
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
