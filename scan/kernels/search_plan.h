// How the dwords of a block are searched for a set of codes, worked out
// once from their ranges for the kernel that will run it: which filter the
// vector kernels run on every dword, its ranges or tables, and the index
// that confirms what the filter lets through.
#pragma once

#include <vector>

#include "scan/kernels/bucket_tables.h"
#include "scan/kernels/dword_ranges.h"
#include "scan/kernels/half_ranges.h"
#include "scan/kernels/hashed_keys.h"
#include "scan/kernels/target_index.h"
#include "scan/kernels/targets.h"

namespace vorlane {

enum class FilterKind {
  Halves,   // a rare 16-bit half of each range at every offset; the steps that pass compare each range exactly
  Keys,     // the table of those halves' values at every offset; the dwords where one lies are tested exactly
  Buckets,  // the bucket table, and a compare for each outlier
  Ranges,   // a compare for each range, or for each of a few ranges that cover them all
};

// The most ranges that the Halves and Ranges filters test.
inline constexpr std::size_t kMaxRanges = 8;

// What a plan is made for: how the kernel looks the bucket table up (not at
// all when tableLog2 is 0), how many slots its key table has (none when
// keySlotsLog2 is 0) and up to how many keys it is faster than the bucket
// table, and up to how many ranges its Halves filter (with halves of one
// value each, and of more), and its compare of each range, are faster than
// its lookups.
struct KernelShape {
  BucketLayout layout;
  unsigned keySlotsLog2 = 0;
  std::size_t maxKeys = 0;
  std::size_t maxSingleHalves = kMaxRanges;
  std::size_t maxHalves = kMaxRanges;
  std::size_t maxCompares = kMaxRanges;
};

struct SearchPlan {
  SearchPlan(const TargetSet& targets, const KernelShape& shape);

  std::vector<CodeRange> inOrder;  // every range, in the order hits are reported
  FilterKind filter;
  std::vector<HalfRange> halves;   // Halves: one per range
  bool singleHalves = false;       // Halves: each of one value
  HashedKeys keys;                 // Keys
  std::vector<DwordRange> ranges;  // Halves: every range of the set; Ranges: the covering ranges
  BucketTables buckets;            // Buckets
  TargetIndex index;
};

}  // namespace vorlane
