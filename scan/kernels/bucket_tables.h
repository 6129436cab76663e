// The filter for many ranges: a bitmap over the high bits of a dword, small
// enough for a vector kernel to hold in registers and look up in every lane
// with a permute and a variable shift.
//
// For a table of 2^n bits, a dword value v below 2^L falls into bucket
// v >> (L - n), a value from 2^L up to 2^H into bucket v >> (H - n), and a
// larger one into none. Where L and H lie depends on the ranges' values
// (see BucketDomains): with the ident domains, fine buckets for the plain
// idents below 2^21, to keep the small integers of scenery data apart from
// them, and coarse ones for ident × 32 below 2^26; the two kinds share the
// table, as a code's plain range shifted left by five bits is its shifted
// one, so both fall into the same bucket. With the region domains, buckets
// over all 2^32 values, where an airport's region-and-airport dwords lie,
// and finer ones below 2^24. The first bucket holds the zero runs and small
// integers that fill scenery data, so it stays empty: the piece of a range
// inside it, and a range that wraps or reaches beyond 2^H, is compared whole
// instead, as one of a few outlier ranges that cover all such pieces.
//
// Where data resembles the ranges (scenery is full of idents), a bucket lets
// through many dwords that hit nothing; the steps where that happens look
// the dwords up a second time, in a table of the same layout over the bits k
// to k + n of the dword, where an ident's low bits lie: k is 5 for ident ×
// 32 (and a plain ident over 32), 11 for ident × 2048.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scan/kernels/dword_ranges.h"

namespace vorlane {

// Where the bucket table's fine and coarse buckets lie, and which bits the
// second table looks at.
struct BucketDomains {
  unsigned lowLog2;   // fine buckets below 2^lowLog2
  unsigned highLog2;  // coarse ones up to 2^highLog2
  unsigned keyShift;  // the second table's bits start here

  bool operator==(const BucketDomains&) const = default;
};

// For ranges below 2^26: the tolerance and ident modes'.
inline constexpr BucketDomains kIdentDomains{21, 26, 5};
// For ranges anywhere: the airport mode's.
inline constexpr BucketDomains kRegionDomains{24, 32, 11};

// How a kernel looks the tables up: each table holds 2^tableLog2 bits, read
// in lanes of laneBits bits. A kernel without lookups has tableLog2 0.
struct BucketLayout {
  unsigned tableLog2 = 0;
  unsigned laneBits = 32;

  bool operator==(const BucketLayout&) const = default;
};

// The most outlier ranges, each a compare in every dword.
inline constexpr std::size_t kMaxOutliers = 4;

// The largest tables: 1,024 bits, two 512-bit registers.
inline constexpr unsigned kMaxTableLog2 = 10;
using BucketTable = std::array<std::uint8_t, (1u << kMaxTableLog2) / 8>;

struct BucketTables {
  // Bucket b is bit laneBits - 1 - b / words of lane word b % words, where
  // words = 2^tableLog2 / laneBits: a lane finds its word with a permute on
  // the bucket's low bits, which is all a permute looks at, and moves its bit
  // to the top with a left shift by the bucket's high bits, which moves every
  // bit out of the word for a value beyond 2^highLog2. Words are
  // little-endian.
  BucketTable table{};
  BucketTable keys{};  // the second table: bucket (v >> keyShift) mod 2^tableLog2
  std::vector<DwordRange> outliers;  // at most kMaxOutliers ranges that cover what the table does not hold
  BucketLayout layout;
  BucketDomains domains = kIdentDomains;
};

BucketTables MakeBucketTables(const std::vector<DwordRange>& ranges, const BucketLayout& layout,
                              const BucketDomains& domains);

}  // namespace vorlane
