// One entry's file scanned whole, its hits formed into records as a run
// forms them or handed over as they are: the scan core on its own, for its
// tests.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scan/file_scanner.h"
#include "scan/kernels/kernel_choice.h"

namespace vorlane::testing {

struct ScannedEntry {
  std::string records;    // a missing-file record, or the hit records
  std::int64_t hits = 0;  // hits taken
  SearchEnd end = SearchEnd::Complete;
};

struct ScanSetup {
  std::int64_t index = 0;  // the entry's 0-based index in its list
  const KernelInfo* kernel = &DefaultKernel();
  // Hits taken before the sink refuses the next one.
  std::int64_t acceptedHits = std::numeric_limits<std::int64_t>::max();
  // Set: the file is searched in mapped bytes, this many mapped at a time.
  std::optional<std::uint64_t> mapWindow = std::nullopt;
};

ScannedEntry ScanEntry(const std::string& entry, std::string_view code, std::string_view tolerance,
                       const ScanSetup& setup = {});

// Every hit of the entry's file for the codes in the mode, in the order the
// searcher hands them over; none when the file cannot be opened or the
// tolerance is negative.
std::vector<Hit> ScanHits(const std::string& entry, std::span<const std::string> codes, MatchMode mode,
                          std::string_view tolerance, const KernelInfo& kernel = DefaultKernel());

}  // namespace vorlane::testing
