/*
 * Tests each dword against each range of plan.inOrder and hands every match to the sink at once; a
 * refusal returns false.
 */
#include "scan/kernels/dword_value.h"
#include "scan/kernels/search_kernels.h"

namespace vorlane {

bool ScalarSearch(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords, std::uint64_t base,
                  HitSink& sink) {
  for (std::size_t i = 0; i < dwords; ++i) {
    const std::uint32_t value = LoadDword(data + i);
    for (const CodeRange& range : plan.inOrder) {
      if (InRange(value, range.values) && !sink.Take({base + i, range.code, range.kind, value})) return false;
    }
  }
  return true;
}

}  // namespace vorlane
