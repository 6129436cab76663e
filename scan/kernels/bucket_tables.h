// The filter for many targets: a bitmap over the high bits of a dword,
// small enough for a vector kernel to hold in registers and look up in every
// lane with a permute and a variable shift.
//
// The targets of every code lie below 2^26. For a table of 2^n bits, a
// dword value v below 2^21 falls into bucket v >> (21 - n), and a value
// from 2^21 up to 2^26 into bucket v >> (26 - n): fine buckets for the plain
// targets, which lie below 2^21 + 2^5, to keep the small integers of scenery
// data apart from them, and coarse ones for the shifted targets. The two
// kinds share the table: a code's shifted target is its plain one shifted
// left by five bits, so both fall into the same bucket. The first bucket
// holds the zero runs and small integers that fill scenery data, so it stays
// empty: the piece of a range inside it, and a range that wraps or reaches
// beyond 2^26, is compared whole instead, as one of a few outlier ranges
// that cover all such pieces.
//
// Where data resembles the targets (scenery is full of idents), a bucket
// lets through many dwords that hit nothing; the steps where that happens
// look the dwords up a second time, in a table of the same layout over the
// bits 5 to 5 + n of the dword: the low bits of a shifted target's ident,
// and of a plain target over 32.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "scan/kernels/dword_ranges.h"

namespace vorlane {

inline constexpr unsigned kLowDomainLog2 = 21;
inline constexpr unsigned kHighDomainLog2 = 26;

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

inline constexpr unsigned kKeyShift = 5;

struct BucketTables {
  // Bucket b is bit laneBits - 1 - b / words of lane word b % words, where
  // words = 2^tableLog2 / laneBits: a lane finds its word with a permute on
  // the bucket's low bits, which is all a permute looks at, and moves its bit
  // to the top with a left shift by the bucket's high bits, which moves every
  // bit out of the word for a value beyond 2^26. Words are little-endian.
  BucketTable table{};
  BucketTable keys{};  // the second table: bucket (v >> kKeyShift) mod 2^tableLog2
  std::vector<DwordRange> outliers;  // at most kMaxOutliers ranges that cover what the table does not hold
  BucketLayout layout;
};

BucketTables MakeBucketTables(const std::vector<DwordRange>& ranges, const BucketLayout& layout);

}  // namespace vorlane
