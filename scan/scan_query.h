// What a run searches for, worked out once from the codes as typed, the
// match mode and, in the tolerance mode, the tolerance.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scan/kernels/targets.h"

namespace vorlane {

struct ScanQuery {
  std::vector<std::string> upperCodes;  // packed, and written into the records; in the order given
  std::optional<TargetSet> targets;     // none for a negative tolerance: nothing can hit
};

// The tolerance counts in the tolerance mode only.
ScanQuery MakeScanQuery(std::span<const std::string> codes, MatchMode mode, std::int64_t tolerance);

}  // namespace vorlane
