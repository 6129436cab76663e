// How the windows of a block are searched for a set of codes, worked out
// once from the targets for the kernel that will run it: which filter the
// vector kernels run on every window, its ranges or tables, and the index
// that confirms what the filter lets through.
#pragma once

#include <vector>

#include "scan/kernels/bucket_tables.h"
#include "scan/kernels/half_ranges.h"
#include "scan/kernels/target_index.h"
#include "scan/kernels/window_ranges.h"
#include "scan/match_targets.h"

namespace vorlane {

enum class FilterKind {
  Halves,   // a rare 16-bit half of each target at every offset; the steps that pass compare each target exactly
  Buckets,  // the bucket tables, and a compare for each outlier
  Ranges,   // a compare for each of a few ranges that cover every target
};

// Up to kFewRanges target ranges are tested with the Halves filter where
// each has a rare half, or else compared exactly. More go into the bucket
// tables where the kernel has lookups, or else into at most kMaxRanges
// covering ranges.
inline constexpr std::size_t kFewRanges = 4;
inline constexpr std::size_t kMaxRanges = 8;

struct SearchPlan {
  SearchPlan(const TargetSet& targets, const BucketLayout& layout);

  TargetSet targets;                // the tolerance held to kMaxTolerance
  FilterKind filter;
  std::vector<HalfRange> halves;    // Halves: one per range
  std::vector<WindowRange> ranges;  // Halves: each target's exact range; Ranges: the covering ranges
  BucketTables buckets;             // Buckets
  TargetIndex index;
};

}  // namespace vorlane
