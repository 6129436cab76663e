// vorlane-bench-stretches FILE CODE TOLERANCE STRETCH_BYTES THREADS: one run
// over FILE, as vorlane-scan makes it, but with large files cut into
// stretches of the given size; for choosing that size by measurement.
// Writes CODE.txt into the current directory and prints the number of hits.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "run/entry_source.h"
#include "run/scan_run.h"
#include "run/stop_request.h"
#include "scan/match_targets.h"

namespace {

// The one file as the only entry.
class OneFile final : public vorlane::EntrySource {
 public:
  explicit OneFile(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> Next() override {
    if (given_) return std::nullopt;
    given_ = true;
    return path_;
  }
  bool failed() const override { return false; }

 private:
  std::string path_;
  bool given_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fputs("Usage: vorlane-bench-stretches FILE CODE TOLERANCE STRETCH_BYTES THREADS\n", stderr);
    return 2;
  }
  OneFile entries(argv[1]);
  vorlane::RunRequest request;
  request.codes = {argv[2]};
  request.tolerance = vorlane::ParseTolerance(argv[3]);
  request.scan.stretchBytes = std::strtoull(argv[4], nullptr, 10);
  request.scan.threads = std::atoi(argv[5]);
  if (request.scan.stretchBytes == 0 || request.scan.threads < 1) return 2;
  vorlane::StopRequest stop;  // nothing stops a measured run
  const vorlane::RunOutcome outcome = vorlane::ScanEntries(entries, request, stop);
  std::printf("%lld\n", static_cast<long long>(outcome.codes.front().occurrences));
  return outcome.codes.front().complete ? 0 : 1;
}
