// A list entry's file, opened for reading only when it is a regular file, so
// that no device, pipe or folder is ever opened or waited for.
#pragma once

#include <optional>
#include <string_view>

#include "base/file.h"

namespace vorlane {

class SceneryFile {
 public:
  explicit SceneryFile(std::string_view path);
  SceneryFile(const SceneryFile&) = delete;
  SceneryFile& operator=(const SceneryFile&) = delete;

  // False when the entry names no regular file that could be opened.
  bool IsOpen() const { return file_.IsOpen(); }
  const File& file() const { return file_; }
  // The file's identity; empty when it is not open.
  const std::optional<FileId>& id() const { return id_; }

 private:
  File file_;
  std::optional<FileId> id_;
};

}  // namespace vorlane
