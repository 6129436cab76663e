/*
 * Prepares an entry for searching: it opens the file, decides whether the entry is deferred or
 * mapped, and splits the file into stretches. StretchRange then yields those stretches by index,
 * and SearchStretch scans them.
 */
#include "run/ahead_entry.h"

#include <algorithm>

#include "base/mapped_file.h"

namespace vorlane {

bool OpenEntry(AheadEntry& entry, const OpenRules& rules) {
  entry.file = rules.source.Open(entry.path);
  // A failed open counts as done unless descriptors ran out, in which case false lets the caller
  // open the entry again.
  if (!entry.file.IsOpen()) return !LacksDescriptors(entry.file.error());
  if (!rules.search) return true;
  entry.deferred = std::find(rules.resultFiles.begin(), rules.resultFiles.end(), entry.file.id()) !=
                   rules.resultFiles.end();
  if (entry.deferred) return true;
  entry.size = entry.file.size();
  entry.dwords = DwordsOf(entry.size);
  entry.mapped = kFilesCanBeMapped && entry.size >= rules.mapBytes;
  const std::uint64_t span = entry.dwords.end == PositionRange::kToTheEnd ? 0 : entry.dwords.end;
  // Rounds up, with at least one stretch; for example, a span of 10 with stretchBytes 4 gives 3,
  // and an open-ended or empty span gives 1.
  entry.stretches = std::max<std::uint64_t>(1, (span + rules.stretchBytes - 1) / rules.stretchBytes);
  const PositionRange first = StretchRange(entry, 0, rules.stretchBytes);
  if (first.end != PositionRange::kToTheEnd) HintWillRead(entry.file.file(), 0, first.bytesEnd());
  return true;
}

PositionRange StretchRange(const AheadEntry& entry, std::uint64_t k, std::uint64_t stretchBytes) {
  if (entry.stretches <= 1) return entry.dwords;
  const std::uint64_t begin = k * stretchBytes;
  return {begin, std::min(begin + stretchBytes, entry.dwords.end)};
}

SearchEnd SearchStretch(FileScanner& scanner, const AheadEntry& entry, const PositionRange& range, HitSink& sink) {
  const File& file = entry.file.file();
  return entry.mapped ? scanner.ScanMapped(file, range, sink) : scanner.Scan(file, range, sink);
}

}  // namespace vorlane
