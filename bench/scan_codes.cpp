// vorlane-bench-scan FILE CODES TOLERANCE: the whole-file scan for CODES
// random four-letter codes (1 to 64) with the default kernel, as the
// command-line tool will run it for several codes: the searcher reads the
// file once and hands every block to one window search. Prints the number
// of hits.
#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_codes.h"
#include "scan/stream_scan.h"
#include "scan/window_search.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("Usage: vorlane-bench-scan FILE CODES TOLERANCE\n", stderr);
    return 2;
  }
  const int fd = ::open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  const auto codes = static_cast<std::size_t>(std::atoi(argv[2]));
  const auto tolerance = static_cast<std::uint32_t>(std::atoi(argv[3]));
  vorlane::WindowSearch search(vorlane::bench::RandomCodes(codes, tolerance));
  vorlane::ScanBuffers buffers;
  vorlane::bench::HitCounter counter;
  const vorlane::StreamEnd end = vorlane::ScanStream(fd, search, buffers, counter);
  ::close(fd);
  if (end != vorlane::StreamEnd::Complete) {
    std::fprintf(stderr, "vorlane-bench-scan: %s could not be read to its end\n", argv[1]);
    return 1;
  }
  std::printf("%" PRIu64 "\n", counter.hits);
  return 0;
}
