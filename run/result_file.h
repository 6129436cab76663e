// The result file: its name, and the open file that a run writes its records
// to. Every record reaches the file with one write of its own, so a run that
// stops early leaves only whole records behind; a record that the file takes
// only in part (a full disk, a file-size limit) is cut back out again, and
// nothing is written after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "run/record_sink.h"

namespace vorlane {

// The code as typed, in UTF-8, plus ".txt"; '/' and '\' become '_' so that the
// file always lies in the current directory, and so does NUL, which the
// system would take for the end of the name.
std::string ResultFileName(std::string_view code);

class ResultFile final : public RecordSink {
 public:
  // Opens the file at path for the run, creating it or emptying what it held
  // before. Nothing is created, emptied or written when something other than
  // a regular file stands at path, when it is the list file (listFile, when
  // known) or where the program's output goes (one of outputStreams), when
  // other names reach the same file, or when another run is writing it: ok()
  // is then false and error() says why. The file stays locked against other
  // runs until it is closed.
  static ResultFile Create(std::string_view path, const std::optional<FileId>& listFile,
                           const std::vector<FileId>& outputStreams = {});

  // Writes one whole record, or nothing; false once the file has failed.
  bool Write(std::string_view record) override;

  // True while the file is open and every write so far went through whole.
  bool ok() const { return !error_; }
  const FileError& error() const { return error_; }

  // The file's identity, to recognise it among the entries of the list.
  const std::optional<FileId>& id() const { return id_; }

 private:
  ResultFile(File file, FileError error);

  File file_;
  FileError error_;
  std::optional<FileId> id_;
};

}  // namespace vorlane
