// vorlane-bench-stretches LIST CODE TOLERANCE STRETCH_BYTES THREADS [MAP_BYTES]:
// one run over the entries of LIST, as vorlane-scan makes it, but with large
// files cut into stretches of the given size and, when MAP_BYTES is given,
// files of that many bytes and more mapped instead of read (a huge number:
// every file read); for choosing both by measurement. Writes CODE.txt into
// LIST's folder, as vorlane-scan does, and prints the number of hits.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/folders.h"
#include "run/entry_source.h"
#include "run/list_file.h"
#include "run/scan_run.h"
#include "run/stop_request.h"
#include "scan/match_targets.h"

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fputs("Usage: vorlane-bench-stretches LIST CODE TOLERANCE STRETCH_BYTES THREADS [MAP_BYTES]\n", stderr);
    return 2;
  }
  const vorlane::FolderAndName list = vorlane::SplitFolder(argv[1]);
  vorlane::ListEntries entries(argv[1], vorlane::CountListEntries(argv[1]));
  vorlane::RunRequest request;
  request.list = argv[1];
  request.outputFolder = list.folder;
  request.codes = {argv[2]};
  request.tolerance = vorlane::ParseTolerance(argv[3]);
  request.scan.stretchBytes = std::strtoull(argv[4], nullptr, 10);
  request.scan.threads = std::atoi(argv[5]);
  if (argc == 7) request.scan.mapBytes = std::strtoull(argv[6], nullptr, 10);
  if (request.scan.stretchBytes == 0 || request.scan.threads < 1) return 2;
  vorlane::StopRequest stop;  // nothing stops a measured run
  const vorlane::RunOutcome outcome = vorlane::ScanEntries(entries, request, stop);
  std::printf("%lld\n", static_cast<long long>(outcome.codes.front().occurrences));
  return outcome.codes.front().complete ? 0 : 1;
}
