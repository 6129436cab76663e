#include "run/run_writer.h"

#include <algorithm>

#include "run/scan_run.h"
#include "run/records.h"

namespace vorlane {

void RunWriter::Begin(const EntryStart& entry) {
  path_ = entry.path;
  index_ = entry.index;
  ++entries_;
  observer_.EntryStarts(entry.index, entry.path);
}

bool RunWriter::Missing() {
  ++missing_;
  for (std::size_t code = 0; code < outputs_.size() && stop_.signal() == 0; ++code) {
    CodeOutput& output = outputs_[code];
    if (output.file.ok() && WriteMissingFileRecord(output.file, path_, index_ + 1)) {
      observer_.MissingWritten(code, path_, index_ + 1);
    }
  }
  return Accepting();
}

bool RunWriter::Take(const Hit& hit) {
  CodeOutput& output = outputs_[hit.code];
  if (stop_.signal() != 0 || !output.file.ok()) return Accepting();
  ++output.occurrences;
  const bool written = hit.kind == HitKind::Code
                           ? WriteCodeHitRecord(output.file, output.upperCode, path_, hit.position)
                           : WriteIlsHitRecord(output.file, output.upperCode, path_, hit.position);
  if (!written) return Accepting();
  observer_.HitWritten(hit.code, hit, path_);
  return true;
}

bool RunWriter::Searched(std::uint64_t end) {
  observer_.Searched(end);
  return Accepting();
}

bool RunWriter::Accepting() const {
  return stop_.signal() == 0 &&
         std::any_of(outputs_.begin(), outputs_.end(), [](const CodeOutput& output) { return output.file.ok(); });
}

}  // namespace vorlane
