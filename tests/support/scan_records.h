// One entry's file scanned whole for one code, its hits formed into records
// as a run forms them: the scan core on its own, for its tests.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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
};

ScannedEntry ScanEntry(const std::string& entry, std::string_view code, std::string_view tolerance,
                       const ScanSetup& setup = {});

}  // namespace vorlane::testing
