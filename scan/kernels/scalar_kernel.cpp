#include "scan/kernels/dword_value.h"
#include "scan/kernels/search_kernels.h"

namespace vorlane {

bool ScalarSearch(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords, std::uint64_t base,
                  HitSink& sink) {
  const std::uint32_t tolerance = plan.targets.tolerance;
  for (std::size_t i = 0; i < dwords; ++i) {
    const std::uint32_t value = LoadDword(data + i);
    for (std::uint32_t code = 0; code < plan.targets.codes.size(); ++code) {
      const CodeTargets& targets = plan.targets.codes[code];
      if (WithinTolerance(value, targets.shifted, tolerance) && !sink.Take({base + i, code, HitKind::Code})) {
        return false;
      }
      if (WithinTolerance(value, targets.plain, tolerance) && !sink.Take({base + i, code, HitKind::Ils})) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace vorlane
