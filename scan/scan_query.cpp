#include "scan/scan_query.h"

#include "base/code_page.h"
#include "scan/pack_ident.h"

namespace vorlane {

ScanQuery MakeScanQuery(std::span<const std::string> codes, std::string_view toleranceText) {
  ScanQuery query;
  TargetSet targets;
  for (const std::string& code : codes) {
    query.upperCodes.push_back(UpperCase1252(code));
    const std::uint32_t ident = PackIdent(query.upperCodes.back());
    targets.codes.push_back({ShiftedTarget(ident), PlainTarget(ident)});
  }
  const std::int64_t tolerance = ParseTolerance(toleranceText);
  if (tolerance >= 0) {
    targets.tolerance = static_cast<std::uint32_t>(tolerance);
    query.targets = std::move(targets);
  }
  return query;
}

}  // namespace vorlane
