/*
 * Scans one list entry's file with the real scanner, for the tests of the scan core. ScanEntry
 * builds a tolerance query for one code and opens the file. It then has RecordingHits turn each
 * hit into record text, counting hits against a limit on accepted hits. A file that cannot be
 * opened, or whose scan ends as unreadable, gets a missing-file record. ScanHits instead hands
 * every hit, untouched, to a CollectedHits.
 */
#include "tests/support/scan_records.h"

#include "run/records.h"
#include "scan/match_targets.h"
#include "scan/scan_query.h"
#include "scan/scenery_file.h"
#include "tests/support/collected_hits.h"
#include "tests/support/record_text.h"

namespace vorlane::testing {
namespace {

class RecordingHits final : public HitSink {
 public:
  RecordingHits(const std::string& code, const std::string& path, std::int64_t accepted)
      : code_(code), path_(path), left_(accepted) {}

  bool Take(const Hit& hit) override {
    // Once the accepted number of hits has been taken, every later hit is refused and Searched
    // reports false, so the scanner can stop.
    if (left_ == 0) return false;
    --left_;
    ++count_;
    // Any other kind, in this tolerance query an Ils hit, becomes an ILS record. The result of the
    // write is passed on as whether to go on.
    if (hit.kind == HitKind::Code) return WriteCodeHitRecord(records_, code_, path_, hit.position);
    return WriteIlsHitRecord(records_, code_, path_, hit.position);
  }
  bool Searched(std::uint64_t) override { return left_ > 0; }

  RecordText& records() { return records_; }
  std::int64_t count() const { return count_; }

 private:
  // These are references, so the code and path must outlive the sink, as the query and the entry
  // do in ScanEntry.
  const std::string& code_;
  const std::string& path_;
  std::int64_t left_;
  std::int64_t count_ = 0;
  RecordText records_;
};

}  // namespace

ScannedEntry ScanEntry(const std::string& entry, std::string_view code, std::string_view tolerance,
                       const ScanSetup& setup) {
  const std::string codes[] = {std::string(code)};
  const ScanQuery query = MakeScanQuery(codes, MatchMode::Tolerance, ParseTolerance(tolerance));
  const SceneryFile file(entry);
  // query.upperCodes.front() is the single code, upper-cased, used in the records.
  RecordingHits hits(query.upperCodes.front(), entry, setup.acceptedHits);
  ScannedEntry scanned;
  if (!file.IsOpen()) {
    scanned.end = SearchEnd::Unreadable;
  } else if (query.targets) {
    // A size that cannot be read counts as 0, giving an empty range of dwords.
    const PositionRange dwords = DwordsOf(SizeOf(file.file()).value_or(0));
    if (setup.mapWindow) {
      FileScanner scanner(*query.targets, *setup.kernel, *setup.mapWindow);
      scanned.end = scanner.ScanMapped(file.file(), dwords, hits);
    } else {
      FileScanner scanner(*query.targets, *setup.kernel);
      scanned.end = scanner.Scan(file.file(), dwords, hits);
    }
  }
  if (scanned.end == SearchEnd::Unreadable) WriteMissingFileRecord(hits.records(), entry, setup.index + 1);
  scanned.records = hits.records().Text();
  scanned.hits = hits.count();
  return scanned;
}

std::vector<Hit> ScanHits(const std::string& entry, std::span<const std::string> codes, MatchMode mode,
                          std::string_view tolerance, const KernelInfo& kernel) {
  const ScanQuery query = MakeScanQuery(codes, mode, ParseTolerance(tolerance));
  const SceneryFile file(entry);
  CollectedHits collected;
  if (file.IsOpen() && query.targets) {
    FileScanner scanner(*query.targets, kernel);
    scanner.Scan(file.file(), DwordsOf(SizeOf(file.file()).value_or(0)), collected);
  }
  return collected.hits;
}

}  // namespace vorlane::testing
