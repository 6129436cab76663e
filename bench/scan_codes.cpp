// vorlane-bench-codes COUNT: prints the first COUNT (1 to 64) of the
// benchmark's random four-letter codes, one per line, for vorlane-scan
// --codes-from, so that the command line searches for the same codes as
// the kernel benchmark.
#include <cstdio>
#include <cstdlib>

#include "bench/bench_codes.h"

int main(int argc, char** argv) {
  const long count = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
  if (count < 1 || count > static_cast<long>(vorlane::bench::kMaxBenchCodes)) {
    std::fputs("Usage: vorlane-bench-codes COUNT (1 to 64)\n", stderr);
    return 2;
  }
  for (const std::string& code : vorlane::bench::RandomCodeTexts(static_cast<std::size_t>(count))) {
    std::printf("%s\n", code.c_str());
  }
  return 0;
}
