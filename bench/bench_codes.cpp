#include "bench/bench_codes.h"

#include <random>
#include <string>

#include "scan/pack_ident.h"

namespace vorlane::bench {

TargetSet RandomCodes(std::size_t count, std::uint32_t tolerance) {
  std::mt19937 random(2026);
  TargetSet set;
  set.tolerance = tolerance;
  for (std::size_t i = 0; i < count && i < kMaxBenchCodes; ++i) {
    std::string code;
    for (int k = 0; k < 4; ++k) code += static_cast<char>('A' + random() % 26);
    const std::uint32_t ident = PackIdent(code);
    set.codes.push_back({ShiftedTarget(ident), PlainTarget(ident)});
  }
  return set;
}

}  // namespace vorlane::bench
