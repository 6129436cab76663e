#include "scan/scan_query.h"

#include "base/code_page.h"
#include "scan/match_targets.h"
#include "scan/pack_ident.h"

namespace vorlane {

ScanQuery MakeScanQuery(std::span<const std::string> codes, MatchMode mode, std::string_view toleranceText) {
  const std::int64_t tolerance = mode == MatchMode::Tolerance ? ParseTolerance(toleranceText) : 0;
  ScanQuery query;
  TargetSet targets;
  targets.mode = mode;
  for (const std::string& code : codes) {
    query.upperCodes.push_back(UpperCase1252(code));
    const std::uint32_t ident = PackIdent(query.upperCodes.back());
    targets.codes.push_back(TargetsOf(ident, mode, tolerance < 0 ? 0 : static_cast<std::uint32_t>(tolerance)));
  }
  if (tolerance >= 0) query.targets = std::move(targets);
  return query;
}

}  // namespace vorlane
