// vorlane-bench-modes FILE COUNT MODE [TOLERANCE]: reads FILE whole, as the
// scan reads one stretch of a file, and searches it on one thread for the
// first COUNT (1 to 64) of the benchmark's codes in MODE (tolerance, ident
// or airport; TOLERANCE, default 1, counts in the tolerance mode), with the
// default kernel; prints the number of hits. The whole-file side of the
// modes' benchmark, for bench/multi_code.sh.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/file.h"
#include "bench/bench_codes.h"
#include "scan/file_scanner.h"

int main(int argc, char** argv) {
  const long count = argc >= 4 ? std::strtol(argv[2], nullptr, 10) : 0;
  const std::string_view modeName = argc >= 4 ? argv[3] : "";
  vorlane::MatchMode mode = vorlane::MatchMode::Tolerance;
  if (modeName == "ident") mode = vorlane::MatchMode::Ident;
  if (modeName == "airport") mode = vorlane::MatchMode::Airport;
  const bool known = modeName == "tolerance" || modeName == "ident" || modeName == "airport";
  if (argc < 4 || argc > 5 || count < 1 || count > static_cast<long>(vorlane::bench::kMaxBenchCodes) || !known) {
    std::fputs("Usage: vorlane-bench-modes FILE COUNT MODE [TOLERANCE]\n", stderr);
    return 2;
  }
  const auto tolerance = static_cast<std::uint32_t>(argc == 5 ? std::strtoul(argv[4], nullptr, 10) : 1);
  const vorlane::File file = vorlane::OpenForReading(argv[1]);
  if (!file.IsOpen()) {
    std::fprintf(stderr, "vorlane-bench-modes: cannot open %s\n", argv[1]);
    return 1;
  }
  vorlane::FileScanner scanner(vorlane::bench::RandomCodes(static_cast<std::size_t>(count), mode, tolerance));
  vorlane::bench::HitCounter hits;
  if (scanner.Scan(file, vorlane::DwordsOf(vorlane::SizeOf(file).value_or(0)), hits) != vorlane::SearchEnd::Complete) {
    std::fprintf(stderr, "vorlane-bench-modes: %s could not be read to its end\n", argv[1]);
    return 1;
  }
  std::printf("%" PRIu64 "\n", hits.hits);
  return 0;
}
