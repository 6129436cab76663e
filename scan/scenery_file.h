// A list entry's file, opened for reading only when it is a regular file, so
// that no device, pipe or folder is ever opened or waited for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/file.h"

namespace vorlane {

class SceneryFile {
 public:
  SceneryFile() = default;
  // Opens the file at path.
  explicit SceneryFile(std::string_view path);
  // Takes a file opened elsewhere (below a folder, say), why it is not open,
  // if it is not, and what the open found it to be, if it is.
  SceneryFile(File file, const FileError& error, const FileStatus& status);

  // False when the entry names no regular file that could be opened.
  bool IsOpen() const { return file_.IsOpen(); }
  const File& file() const { return file_; }
  // The file's identity; empty when it is not open.
  const std::optional<FileId>& id() const { return id_; }
  // The file's size when it was opened; 0 when it is not open.
  std::uint64_t size() const { return size_; }
  // Why it is not open.
  const FileError& error() const { return error_; }

 private:
  // What the open found: the identity and size, when the file is open.
  void Keep(const FileStatus& status);

  FileError error_;
  File file_;
  std::optional<FileId> id_;
  std::uint64_t size_ = 0;
};

}  // namespace vorlane
