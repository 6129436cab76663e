// What a run searches for, worked out once from the codes as typed, the
// match mode and, in the tolerance mode, the tolerance text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scan/kernels/targets.h"

namespace vorlane {

struct ScanQuery {
  std::vector<std::string> upperCodes;  // packed, and written into the records; in the order given
  std::optional<TargetSet> targets;     // none for a negative tolerance: nothing can hit
};

// The tolerance text counts in the tolerance mode only.
ScanQuery MakeScanQuery(std::span<const std::string> codes, MatchMode mode, std::string_view toleranceText);

inline ScanQuery MakeScanQuery(std::span<const std::string> codes, std::string_view toleranceText) {
  return MakeScanQuery(codes, MatchMode::Tolerance, toleranceText);
}

inline ScanQuery MakeScanQuery(std::string_view code, std::string_view toleranceText) {
  const std::string one[] = {std::string(code)};
  return MakeScanQuery(one, toleranceText);
}

}  // namespace vorlane
