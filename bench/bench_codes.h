// What the multi-code benchmarks search for: the first N of a fixed list of
// 64 random four-letter codes, as most idents are, so that every run and
// every program of a benchmark searches for the same codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scan/kernels/hit.h"
#include "scan/kernels/targets.h"

namespace vorlane::bench {

inline constexpr std::size_t kMaxBenchCodes = 64;

std::vector<std::string> RandomCodeTexts(std::size_t count);
// The first count codes' ranges in the mode; the tolerance counts in the
// tolerance mode only.
TargetSet RandomCodes(std::size_t count, MatchMode mode, std::uint32_t tolerance);

// Counts hits and never stops the search.
class HitCounter final : public HitSink {
 public:
  bool Take(const Hit&) override {
    ++hits;
    return true;
  }
  std::uint64_t hits = 0;
};

}  // namespace vorlane::bench
