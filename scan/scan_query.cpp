/*
 * Builds a run's query from several codes. Each code's upper-case form is kept for the records and
 * packed into ranges of the chosen mode.
 */
#include "scan/scan_query.h"

#include <algorithm>

#include "base/code_page.h"
#include "scan/match_targets.h"
#include "scan/pack_ident.h"

namespace vorlane {

ScanQuery MakeScanQuery(std::span<const std::string> codes, MatchMode mode, std::int64_t tolerance) {
  // Other modes ignore the tolerance, so a negative one there still gives targets.
  if (mode != MatchMode::Tolerance) tolerance = 0;
  ScanQuery query;
  TargetSet targets;
  targets.mode = mode;
  for (const std::string& code : codes) {
    query.upperCodes.push_back(UpperCase1252(code));
    const std::uint32_t ident = PackIdent(query.upperCodes.back());
    targets.codes.push_back(
        TargetsOf(ident, mode, static_cast<std::uint32_t>(std::clamp<std::int64_t>(tolerance, 0, kMaxTolerance))));
  }
  if (tolerance >= 0) query.targets = std::move(targets);
  return query;
}

}  // namespace vorlane
