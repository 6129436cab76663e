/*
 * Writes each code's result file as a run sink. Begin keeps the entry's path and line number,
 * which Missing and Take write into missing-file and hit records for every file still ok. Every
 * call answers Taking, so the sink refuses more once every file has failed. WriteSummaries comes
 * after the run.
 */
#include "run/result_files.h"

#include <algorithm>

#include "run/records.h"

namespace vorlane {

ResultFiles::ResultFiles(const std::vector<std::string>& paths, const std::vector<std::string>& upperCodes,
                         const std::optional<FileId>& listFile, const std::vector<FileId>& outputStreams,
                         const StopRequest& stop)
    : stop_(stop) {
  for (std::size_t k = 0; k < paths.size(); ++k) {
    // Code k pairs paths[k] with upperCodes[k], so upperCodes needs at least as many elements;
    // Take indexes codes_ by hit.code.
    codes_.push_back({ResultFile::Create(paths[k], listFile, outputStreams), upperCodes[k], paths[k]});
  }
}

bool ResultFiles::Begin(const EntryStart& entry) {
  path_ = entry.path;
  lineNumber_ = entry.index + 1;
  return Taking();
}

bool ResultFiles::Missing() {
  // Each code's record is one record: a stop comes between two of them.
  for (std::size_t k = 0; k < codes_.size() && stop_.signal() == 0; ++k) {
    if (codes_[k].file.ok()) WriteMissingFileRecord(codes_[k].file, path_, lineNumber_);
  }
  return Taking();
}

bool ResultFiles::Take(const Hit& hit) {
  Code& code = codes_[hit.code];
  if (!code.file.ok()) return Taking();
  // Counted before the write, so a record whose write fails is still counted.
  ++code.occurrences;
  if (hit.kind == HitKind::Code) {
    WriteCodeHitRecord(code.file, code.upperCode, path_, hit.position);
  } else {
    WriteIlsHitRecord(code.file, code.upperCode, path_, hit.position);
  }
  return Taking();
}

bool ResultFiles::Searched(std::uint64_t) { return Taking(); }

std::vector<FileId> ResultFiles::ids() const {
  std::vector<FileId> ids;
  for (const Code& code : codes_) {
    if (code.file.id()) ids.push_back(*code.file.id());
  }
  return ids;
}

void ResultFiles::WriteSummaries() {
  for (Code& code : codes_) {
    if (code.file.ok()) code.summarised = WriteSummaryRecord(code.file, code.occurrences, code.upperCode);
  }
}

bool ResultFiles::Taking() const {
  return std::any_of(codes_.begin(), codes_.end(), [](const Code& code) { return code.file.ok(); });
}

}  // namespace vorlane
