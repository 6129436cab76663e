/*
 * Draws the benchmarks' codes from a fixed-seed generator and packs each one into its search
 * ranges for a mode.
 */
#include "bench/bench_codes.h"

#include <random>
#include <string>

#include "scan/match_targets.h"
#include "scan/pack_ident.h"

namespace vorlane::bench {

std::vector<std::string> RandomCodeTexts(std::size_t count) {
  // The fixed seed yields the same sequence every run, so a smaller count gets a prefix of a
  // larger one's codes.
  std::mt19937 random(2026);
  std::vector<std::string> codes;
  // Counts above kMaxBenchCodes yield only 64 codes.
  for (std::size_t i = 0; i < count && i < kMaxBenchCodes; ++i) {
    std::string code;
    for (int k = 0; k < 4; ++k) code += static_cast<char>('A' + random() % 26);
    codes.push_back(code);
  }
  return codes;
}

TargetSet RandomCodes(std::size_t count, MatchMode mode, std::uint32_t tolerance) {
  TargetSet set;
  set.mode = mode;
  for (const std::string& code : RandomCodeTexts(count)) set.codes.push_back(TargetsOf(PackIdent(code), mode, tolerance));
  return set;
}

}  // namespace vorlane::bench
