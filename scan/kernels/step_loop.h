// The loop that every vector kernel runs over a block, written once for all:
// the plan's filter on each step of dwords, the plan's index on the dwords
// it lets through, and the index alone on the dwords too few for a step.
// Always inlined into the kernel's own function (see filters.h).
#pragma once

#include <xmmintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "scan/kernels/hit.h"
#include "scan/kernels/dword_value.h"
#include "scan/kernels/filters.h"
#include "scan/kernels/search_plan.h"
#include "scan/kernels/target_index.h"

namespace vorlane {

// Blocks mostly come from memory rather than cache; the loop asks for the
// bytes this far ahead to keep more of them on the way. A prefetch never
// faults, so it may point past the block.
inline constexpr std::size_t kPrefetchAhead = 4096;

// Reports the hits of the dwords [from, to), each tested exactly.
[[gnu::always_inline]] inline bool ReportEach(const TargetIndex& index, const std::uint8_t* data, std::size_t from,
                                              std::size_t to, std::uint64_t base, HitSink& sink) {
  for (std::size_t i = from; i < to; ++i) {
    if (!index.Report(LoadDword(data + i), base + i, sink)) return false;
  }
  return true;
}

// Reports the hits of the dwords [from, to) that lie in one of the plan's
// ranges, which hold every target exactly: cheaper than the index for the
// few dwords that the Halves filter leaves to be tested one by one.
[[gnu::always_inline]] inline bool ReportInRanges(const SearchPlan& plan, const std::uint8_t* data, std::size_t from,
                                                  std::size_t to, std::uint64_t base, HitSink& sink) {
  for (std::size_t i = from; i < to; ++i) {
    const std::uint32_t value = LoadDword(data + i);
    const bool near = std::any_of(plan.ranges.begin(), plan.ranges.end(),
                                  [value](const DwordRange& range) { return InRange(value, range); });
    if (near && !plan.index.Report(value, base + i, sink)) return false;
  }
  return true;
}

// Reports the hits among the candidates of the step at c, bit j for dword c + j.
[[gnu::always_inline]] inline bool ReportCandidates(const TargetIndex& index, const std::uint8_t* data, std::size_t c,
                                                    std::uint64_t candidates, std::uint64_t base, HitSink& sink) {
  for (; candidates != 0; candidates &= candidates - 1) {
    const std::size_t i = c + static_cast<std::size_t>(std::countr_zero(candidates));
    if (!index.Report(LoadDword(data + i), base + i, sink)) return false;
  }
  return true;
}

// A step reads bytes c .. c + kStep + 2, so it needs c + kStep <= dwords;
// the remaining dwords are tested one by one, never reading past the block.
template <typename Isa, typename Filter>
[[gnu::always_inline]] inline bool SearchSteps(const Filter& filter, const TargetIndex& index, const std::uint8_t* data,
                                               std::size_t dwords, std::uint64_t base, HitSink& sink) {
  std::size_t c = 0;
  for (; c + Isa::kStep <= dwords; c += Isa::kStep) {
    const std::uint8_t* p = data + c;
    _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchAhead), _MM_HINT_T0);
    const std::uint64_t candidates = filter.Candidates(p);
    if (candidates != 0 && !ReportCandidates(index, data, c, candidates, base, sink)) return false;
  }
  return ReportEach(index, data, c, dwords, base, sink);
}

// The Halves filter passes a step when some dword from two before it to its
// end may hit: the step's own dwords are compared whole, and the two before
// it tested exactly unless that was done already. Dwords from `tested` on
// have been.
template <typename Isa, std::size_t kCount, bool kSingle>
[[gnu::always_inline]] inline bool SearchHalves(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords,
                                                std::uint64_t base, HitSink& sink) {
  const HalvesFilter<Isa, kCount, kSingle> halves(plan.halves);
  const RangeFilter<Isa, kCount> exact(plan.ranges);
  std::size_t tested = 0;
  std::size_t c = 0;
  for (; c + Isa::kStep <= dwords; c += Isa::kStep) {
    const std::uint8_t* p = data + c;
    _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchAhead), _MM_HINT_T0);
    if (!halves.Pass(p)) continue;
    if (!ReportInRanges(plan, data, std::max(tested, c < 2 ? 0 : c - 2), c, base, sink)) return false;
    const std::uint64_t candidates = exact.Candidates(p);
    if (candidates != 0 && !ReportCandidates(plan.index, data, c, candidates, base, sink)) return false;
    tested = c + Isa::kStep;
  }
  return ReportEach(plan.index, data, std::max(tested, c < 2 ? 0 : c - 2), dwords, base, sink);
}

// The Keys filter passes a step when the 16-bit value at one of its offsets
// is a key: the lower half of the dword there, or the upper half of the one
// two bytes before. Those dwords are tested exactly, and the step's last
// two, whose upper halves lie beyond it, and the two before it unless that
// was done already. Dwords from `tested` on have been.
template <typename Isa>
[[gnu::always_inline]] inline bool SearchKeys(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords,
                                              std::uint64_t base, HitSink& sink) {
  static_assert(Isa::kStep == 64);
  constexpr std::uint64_t kLastTwo = std::uint64_t{3} << 62;
  const KeysFilter<Isa> keys(plan.keys);
  std::size_t tested = 0;
  std::size_t c = 0;
  for (; c + Isa::kStep <= dwords; c += Isa::kStep) {
    const std::uint8_t* p = data + c;
    _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchAhead), _MM_HINT_T0);
    const std::uint64_t matches = keys.Matches(p);
    if (matches == 0) continue;
    if (!ReportEach(plan.index, data, std::max(tested, c < 2 ? 0 : c - 2), c, base, sink)) return false;
    const std::uint64_t candidates = matches | matches >> 2 | kLastTwo;
    if (!ReportCandidates(plan.index, data, c, candidates, base, sink)) return false;
    tested = c + Isa::kStep;
  }
  return ReportEach(plan.index, data, std::max(tested, c < 2 ? 0 : c - 2), dwords, base, sink);
}

// The Halves filter with its number of halves (at most kMaxRanges) fixed at
// compile time.
template <typename Isa, bool kSingle>
[[gnu::always_inline]] inline bool SearchHalvesOf(const SearchPlan& plan, const std::uint8_t* data,
                                                  std::size_t dwords, std::uint64_t base, HitSink& sink) {
  if (plan.halves.size() <= 1) return SearchHalves<Isa, 1, kSingle>(plan, data, dwords, base, sink);
  if (plan.halves.size() <= 2) return SearchHalves<Isa, 2, kSingle>(plan, data, dwords, base, sink);
  if (plan.halves.size() <= 4) return SearchHalves<Isa, 4, kSingle>(plan, data, dwords, base, sink);
  return SearchHalves<Isa, 8, kSingle>(plan, data, dwords, base, sink);
}

template <typename Isa, std::size_t kCount>
[[gnu::always_inline]] inline bool SearchRanges(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords,
                                                std::uint64_t base, HitSink& sink) {
  return SearchSteps<Isa>(RangeFilter<Isa, kCount>(plan.ranges), plan.index, data, dwords, base, sink);
}

// The bucket filter's second lookup is needed on few steps where the data is
// unlike the targets, and then a branch skips it cheaply; where a fifth of
// the steps or more need it, that branch is mispredicted so often that
// looking up both tables on every step costs less. Each stretch of steps
// runs the way that the one before it calls for.
inline constexpr std::size_t kStretchSteps = 64;
inline constexpr std::size_t kEagerShare = 5;

// Runs the filter on the steps from c up to `end` (or the last whole step);
// returns false when the sink asked to stop, and counts the steps whose
// dwords passed the first lookup.
template <typename Isa, bool kEager, typename Filter>
[[gnu::always_inline]] inline bool SearchStretch(const Filter& filter, const TargetIndex& index,
                                                 const std::uint8_t* data, std::size_t dwords, std::size_t& c,
                                                 std::size_t end, std::uint64_t base, HitSink& sink,
                                                 std::size_t& passed) {
  for (; c < end && c + Isa::kStep <= dwords; c += Isa::kStep) {
    const std::uint8_t* p = data + c;
    _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchAhead), _MM_HINT_T0);
    const auto found = filter.template Candidates<kEager>(p);
    passed += found.firstPassed;
    if (found.dwords != 0 && !ReportCandidates(index, data, c, found.dwords, base, sink)) return false;
  }
  return true;
}

template <typename Isa, BucketDomains kDomains, std::size_t kOutliers>
[[gnu::always_inline]] inline bool SearchBuckets(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords,
                                                 std::uint64_t base, HitSink& sink) {
  const BucketFilter<Isa, kDomains, kOutliers> filter(plan.buckets);
  bool eager = false;
  std::size_t c = 0;
  while (c + Isa::kStep <= dwords) {
    const std::size_t start = c, end = c + kStretchSteps * Isa::kStep;
    std::size_t passed = 0;
    const bool going = eager ? SearchStretch<Isa, true>(filter, plan.index, data, dwords, c, end, base, sink, passed)
                             : SearchStretch<Isa, false>(filter, plan.index, data, dwords, c, end, base, sink, passed);
    if (!going) return false;
    eager = passed * kEagerShare * Isa::kStep >= c - start;
  }
  return ReportEach(plan.index, data, c, dwords, base, sink);
}

// The bucket filter with its number of outliers fixed at compile time;
// nothing for a count that no case covers.
template <typename Isa, BucketDomains kDomains>
[[gnu::always_inline]] inline std::optional<bool> SearchBucketsOf(const SearchPlan& plan, const std::uint8_t* data,
                                                                  std::size_t dwords, std::uint64_t base,
                                                                  HitSink& sink) {
  switch (plan.buckets.outliers.size()) {
    case 0: return SearchBuckets<Isa, kDomains, 0>(plan, data, dwords, base, sink);
    case 1: return SearchBuckets<Isa, kDomains, 1>(plan, data, dwords, base, sink);
    case 2: return SearchBuckets<Isa, kDomains, 2>(plan, data, dwords, base, sink);
    case 3:
    case 4: return SearchBuckets<Isa, kDomains, 4>(plan, data, dwords, base, sink);
  }
  return std::nullopt;
}

// The plan's filter with its number of ranges fixed at compile time, so that
// the compares unroll and their constants stay in registers.
template <typename Isa>
[[gnu::always_inline]] inline bool SearchBlock(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords,
                                               std::uint64_t base, HitSink& sink) {
  static_assert(kMaxRanges == 8 && kMaxOutliers == 4, "the cases below cover every count");
  switch (plan.filter) {
    case FilterKind::Halves:
      if (plan.halves.size() > kMaxRanges) break;
      if (plan.singleHalves) return SearchHalvesOf<Isa, true>(plan, data, dwords, base, sink);
      return SearchHalvesOf<Isa, false>(plan, data, dwords, base, sink);
    case FilterKind::Keys:
      if constexpr (Isa::kKeySlotsLog2 > 0) {
        if (plan.keys.slotsLog2 == Isa::kKeySlotsLog2) return SearchKeys<Isa>(plan, data, dwords, base, sink);
      }
      break;
    case FilterKind::Buckets:
      if constexpr (Isa::kLayout.tableLog2 > 0) {
        if (plan.buckets.layout != Isa::kLayout) break;
        std::optional<bool> going;
        if (plan.buckets.domains == kIdentDomains) {
          going = SearchBucketsOf<Isa, kIdentDomains>(plan, data, dwords, base, sink);
        } else if (plan.buckets.domains == kRegionDomains) {
          going = SearchBucketsOf<Isa, kRegionDomains>(plan, data, dwords, base, sink);
        }
        if (going) return *going;
      }
      break;
    case FilterKind::Ranges:
      if (plan.ranges.empty()) return true;  // no codes: nothing can hit
      if (plan.ranges.size() <= 1) return SearchRanges<Isa, 1>(plan, data, dwords, base, sink);
      if (plan.ranges.size() <= 2) return SearchRanges<Isa, 2>(plan, data, dwords, base, sink);
      if (plan.ranges.size() <= 4) return SearchRanges<Isa, 4>(plan, data, dwords, base, sink);
      if (plan.ranges.size() <= 8) return SearchRanges<Isa, 8>(plan, data, dwords, base, sink);
      break;
  }
  // A plan made for another kernel's layout: the index alone is exact.
  return ReportEach(plan.index, data, 0, dwords, base, sink);
}

}  // namespace vorlane
