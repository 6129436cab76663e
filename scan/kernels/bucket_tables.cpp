#include "scan/kernels/bucket_tables.h"

#include <algorithm>

namespace vorlane {
namespace {

void MarkBucket(BucketTable& table, const BucketLayout& layout, std::uint64_t bucket) {
  const std::uint64_t words = (std::uint64_t{1} << layout.tableLog2) / layout.laneBits;
  const std::uint64_t bit = layout.laneBits - 1 - bucket / words;
  const std::uint64_t byte = (bucket % words) * (layout.laneBits / 8) + bit / 8;
  table[byte] = static_cast<std::uint8_t>(table[byte] | 1u << (bit % 8));
}

// Marks the buckets of the values first .. last (inclusive) in a table whose
// buckets are 2^bucketLog2 values wide.
void MarkBuckets(BucketTable& table, const BucketLayout& layout, unsigned bucketLog2,
                 std::uint64_t first, std::uint64_t last) {
  for (std::uint64_t bucket = first >> bucketLog2; bucket <= last >> bucketLog2; ++bucket) {
    MarkBucket(table, layout, bucket);
  }
}

// Marks the keys of the values first .. last (inclusive), all keys once they
// go round the table. Only values that the table holds need their keys: an
// outlier's compare passes its dwords whatever their keys.
void MarkKeys(BucketTable& keys, const BucketLayout& layout, unsigned keyShift, std::uint64_t first,
              std::uint64_t last) {
  const std::uint64_t buckets = std::uint64_t{1} << layout.tableLog2;
  const std::uint64_t firstKey = first >> keyShift, lastKey = last >> keyShift;
  for (std::uint64_t key = firstKey; key <= std::min(lastKey, firstKey + buckets - 1); ++key) {
    MarkBucket(keys, layout, key % buckets);
  }
}

}  // namespace

BucketTables MakeBucketTables(const std::vector<DwordRange>& ranges, const BucketLayout& layout,
                              const BucketDomains& domains) {
  const std::uint64_t lowEnd = std::uint64_t{1} << domains.lowLog2;
  const std::uint64_t highEnd = std::uint64_t{1} << domains.highLog2;
  const std::uint64_t firstLowBucketEnd = lowEnd >> layout.tableLog2;
  BucketTables tables;
  tables.layout = layout;
  tables.domains = domains;
  std::vector<DwordRange> outside;
  for (const DwordRange& range : ranges) {
    std::uint64_t first = range.low;
    const std::uint64_t last = first + range.span;
    if (last >= highEnd) {
      outside.push_back(range);
      continue;
    }
    if (first < firstLowBucketEnd) {
      outside.push_back({range.low, static_cast<std::uint32_t>(std::min(last, firstLowBucketEnd - 1) - first)});
      first = firstLowBucketEnd;  // nothing more to mark when the range ends before
    }
    MarkKeys(tables.keys, layout, domains.keyShift, first, last);
    if (first < lowEnd) {
      MarkBuckets(tables.table, layout, domains.lowLog2 - layout.tableLog2, first, std::min(last, lowEnd - 1));
    }
    if (last >= lowEnd) {
      MarkBuckets(tables.table, layout, domains.highLog2 - layout.tableLog2, std::max(first, lowEnd), last);
    }
  }
  if (!outside.empty()) tables.outliers = CoveringRanges(outside, kMaxOutliers);
  return tables;
}

}  // namespace vorlane
