// The ranges of each match mode, made from a code's packed ident, and the
// tolerance as typed read as a number.
#pragma once

#include <cstdint>
#include <string_view>

#include "scan/kernels/targets.h"

namespace vorlane {

// The ranges of the code whose packed ident is `ident` (at most 38^4 - 1);
// the tolerance counts in the tolerance mode only.
CodeTargets TargetsOf(std::uint32_t ident, MatchMode mode, std::uint32_t tolerance);

// The tolerance as typed read as a decimal integer: optional leading white
// space, an optional sign, then digits up to the first other character; no
// digits give 0, so that whatever was typed gives a tolerance. Values beyond
// the 32-bit range saturate. What the desktop program's dialog reads.
std::int64_t ParseTolerance(std::string_view text);

}  // namespace vorlane
