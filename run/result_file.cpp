#include "run/result_file.h"

#include <utility>

#include "base/code_page.h"
#include "base/file_calls.h"

namespace vorlane {

std::string ResultFileName(std::string_view code) {
  std::string name = Cp1252ToUtf8(code);
  for (char& c : name) {
    // A NUL would end the name early, so the file would have another one.
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  }
  return name + ".txt";
}

ResultFile::ResultFile(File file, FileError error)
    : file_(std::move(file)), error_(error), id_(IdOf(file_)) {}

ResultFile ResultFile::Create(std::string_view path, const std::optional<FileId>& listFile,
                              const std::vector<FileId>& outputStreams) {
  FileError error;
  File file = OpenForAppending(path, listFile, outputStreams, &error);
  if (file.IsOpen() && !Truncate(file, 0)) {
    error = {FileProblem::System, io::LastSystemError()};
    file.Close();
  }
  return ResultFile(std::move(file), error);
}

bool ResultFile::Write(std::string_view record) {
  if (error_) return false;
  std::size_t written = 0;
  if (Append(file_, record, written, error_)) return true;
  // Should the cut fail as well, error() still reports the file as failed.
  if (written > 0) CutBackAppended(file_, written);
  return false;
}

}  // namespace vorlane
