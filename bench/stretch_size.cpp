// vorlane-bench-stretches LIST CODE TOLERANCE STRETCH_BYTES THREADS [MAP_BYTES]:
// one run over the entries of LIST, as vorlane-scan makes it, but with large
// files cut into stretches of the given size and, when MAP_BYTES is given,
// files of that many bytes and more mapped instead of read (a huge number:
// every file read); for choosing both by measurement. Enters LIST's folder,
// as vorlane-scan does, writes CODE.txt there and prints the number of hits.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/folders.h"
#include "run/entry_source.h"
#include "run/list_file.h"
#include "run/scan_run.h"
#include "run/stop_request.h"

namespace {

class Quiet final : public vorlane::RunObserver {};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fputs("Usage: vorlane-bench-stretches LIST CODE TOLERANCE STRETCH_BYTES THREADS [MAP_BYTES]\n", stderr);
    return 2;
  }
  const vorlane::FolderAndName list = vorlane::SplitFolder(argv[1]);
  int error = 0;
  if (!vorlane::EnterFolder(list.folder, error)) return 2;
  vorlane::ListEntries entries(list.name, vorlane::CountListEntries(list.name));
  vorlane::RunRequest request;
  request.codes = {argv[2]};
  request.toleranceText = argv[3];
  request.scan.stretchBytes = std::strtoull(argv[4], nullptr, 10);
  request.scan.threads = std::atoi(argv[5]);
  if (argc == 7) request.scan.mapBytes = std::strtoull(argv[6], nullptr, 10);
  if (request.scan.stretchBytes == 0 || request.scan.threads < 1) return 2;
  Quiet quiet;
  vorlane::StopRequest stop;  // nothing stops a measured run
  const vorlane::RunOutcome outcome = vorlane::ScanEntries(entries, request, stop, quiet);
  std::printf("%lld\n", static_cast<long long>(outcome.codes.front().occurrences));
  return outcome.codes.front().complete ? 0 : 1;
}
