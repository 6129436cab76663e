// What the kernels compare each dword with: for each code searched for, the
// ranges of dword values that give it a hit and the kind of hit that each
// gives, and the match mode that made them.
#pragma once

#include <cstdint>
#include <vector>

#include "scan/kernels/hit.h"

namespace vorlane {

// How a code's ranges follow from its packed ident.
enum class MatchMode {
  // ident × 32 (Code) and the ident itself (Ils), each within a tolerance:
  // the search that the result file reports.
  Tolerance,
  // ident × 32 + any type tag (Ident), and the ident itself (Plain): every
  // dword that stores the code as an ident, of any type.
  Ident,
  // ident × 2048 + any region (Airport): the region-and-airport dwords of the
  // records that belong to the airport.
  Airport,
};

// Largest tolerance whose range fits in 2^32 values; any text asking for
// more is held to it (the dialog and the command line allow 0 to 9).
inline constexpr std::uint32_t kMaxTolerance = 0x7FFFFFFF;

// The values low .. low + span, counted modulo 2^32: v is in the range when
// v - low <= span (unsigned, wrapping).
struct DwordRange {
  std::uint32_t low = 0;
  std::uint32_t span = 0;

  bool operator==(const DwordRange&) const = default;
};

constexpr bool InRange(std::uint32_t value, const DwordRange& range) { return value - range.low <= range.span; }

// The values whose difference from target, wrapped to 32 bits and read as a
// signed number, has a magnitude of at most the tolerance (held to
// kMaxTolerance): target - tolerance .. target + tolerance, which wraps
// around 0 and 2^32 as the difference does.
constexpr DwordRange ToleranceRange(std::uint32_t target, std::uint32_t tolerance) {
  const std::uint32_t held = tolerance < kMaxTolerance ? tolerance : kMaxTolerance;
  return {target - held, 2 * held};
}

// One range of a code and the kind of hit that a dword in it gives.
struct TargetRange {
  DwordRange values;
  HitKind kind = HitKind::Code;

  bool operator==(const TargetRange&) const = default;
};

// A code's ranges, in the order their hits are reported at one position.
struct CodeTargets {
  std::vector<TargetRange> ranges;

  bool operator==(const CodeTargets&) const = default;
};

// Every code of one search. The ranges of two codes may overlap, touch or be
// equal: each code gets every hit of its own.
struct TargetSet {
  MatchMode mode = MatchMode::Tolerance;  // that made the ranges: where their values lie, for the kernels' tables
  std::vector<CodeTargets> codes;         // 1 to 64, in the order hits are reported
};

}  // namespace vorlane
