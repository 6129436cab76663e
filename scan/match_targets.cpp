/*
 * Turns a packed ident into the ranges of one match mode, and reads typed tolerance text into a
 * number that saturates instead of overflowing.
 */
#include "scan/match_targets.h"

#include <algorithm>
#include <limits>

#include "scan/pack_ident.h"

namespace vorlane {

CodeTargets TargetsOf(std::uint32_t ident, MatchMode mode, std::uint32_t tolerance) {
  switch (mode) {
    case MatchMode::Tolerance:
      // For ident 10 at tolerance 2 this gives Code hits for 318 to 322 and Ils hits for 8 to 12.
      return {{{ToleranceRange(ShiftedTarget(ident), tolerance), HitKind::Code},
               {ToleranceRange(PlainTarget(ident), tolerance), HitKind::Ils}}};
    case MatchMode::Ident:
      return {{{{ShiftedTarget(ident), kTypeTags - 1}, HitKind::Ident}, {{PlainTarget(ident), 0}, HitKind::Plain}}};
    case MatchMode::Airport:
      return {{{{AirportTarget(ident), kRegions - 1}, HitKind::Airport}}};
  }
  return {};
}

std::int64_t ParseTolerance(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Capping at one past the limit keeps the product within 64 bits and lets a minus sign still
    // reach the 32-bit minimum.
    value = std::min(value * 10 + (text[i] - '0'), kLimit + 1);
  }
  return negative ? -value : std::min(value, kLimit);
}

}  // namespace vorlane
