// The scan written out plainly, as the tests' yardstick: one 4-byte dword at
// every offset, compared in 64-bit arithmetic, records formed with printf.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scan/kernels/hit.h"
#include "scan/kernels/targets.h"

namespace vorlane::testing {

// The hits that scanning `bytes` gives for the codes (any case) in the mode:
// at each position the codes in their order, each code's hits in the order
// tolerance (Code, Ils), ident (Ident, Plain), airport (Airport). The
// tolerance counts in the tolerance mode only; below 0 nothing hits.
std::vector<Hit> ReferenceHits(std::string_view bytes, const std::vector<std::string>& codes, MatchMode mode,
                               int tolerance);

// The records that scanning `bytes` as list entry `path` writes for the code
// (any case) and the tolerance; no missing-file record.
std::string ReferenceHitRecords(std::string_view bytes, std::string_view code, int tolerance,
                                std::string_view path, std::int64_t* hits = nullptr);

// Base 38 over " *0123456789A..Z", digit by digit.
std::uint32_t ReferencePack(std::string_view upperCode);

std::string CodeHitRecord(std::string_view upperCode, std::string_view path, std::uint64_t position);
std::string IlsHitRecord(std::string_view upperCode, std::string_view path, std::uint64_t position);
std::string MissingRecord(std::string_view path, std::int64_t lineNumber);
std::string SummaryRecord(std::int64_t occurrences, std::string_view upperCode);

}  // namespace vorlane::testing
