// A list entry's file, opened for reading only when it is a regular file, so
// that no device, pipe or folder is ever opened or waited for.
#pragma once

#include <optional>
#include <string_view>

#include "base/file.h"

namespace vorlane {

class SceneryFile {
 public:
  SceneryFile() = default;
  // Opens the file at path.
  explicit SceneryFile(std::string_view path);
  // Takes a file opened elsewhere (below a folder, say), and why it is not
  // open, if it is not.
  SceneryFile(File file, const FileError& error);

  // False when the entry names no regular file that could be opened.
  bool IsOpen() const { return file_.IsOpen(); }
  const File& file() const { return file_; }
  // The file's identity; empty when it is not open.
  const std::optional<FileId>& id() const { return id_; }
  // Why it is not open.
  const FileError& error() const { return error_; }

 private:
  FileError error_;  // before file_, which the opening constructor fills it with
  File file_;
  std::optional<FileId> id_;
};

}  // namespace vorlane
