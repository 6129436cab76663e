/*
 * Keeps identity and size only when the open succeeded, so an unopened entry reports no identity
 * and size 0.
 */
#include "scan/scenery_file.h"

#include <utility>

namespace vorlane {

SceneryFile::SceneryFile(std::string_view path) {
  FileStatus status;
  file_ = OpenForReading(path, &error_, &status);
  Keep(status);
}

SceneryFile::SceneryFile(File file, const FileError& error, const FileStatus& status)
    : error_(error), file_(std::move(file)) {
  Keep(status);
}

void SceneryFile::Keep(const FileStatus& status) {
  if (!file_.IsOpen()) return;
  id_ = status.id;
  size_ = status.size;
}

}  // namespace vorlane
