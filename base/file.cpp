// The parts of the file functions that are the same on every system.
#include "base/file.h"

#include <algorithm>
#include <utility>

#include "base/file_calls.h"
#include "base/file_checks.h"
#include "base/system_error.h"

namespace vorlane {

std::string Describe(const FileError& error) {
  switch (error.problem) {
    case FileProblem::None: return "no error";
    case FileProblem::IsFolder: return "is a folder";
    case FileProblem::NotRegular: return "is not a regular file";
#if defined(_WIN32)
    case FileProblem::IsLink: return "is a symbolic link or junction";
#else
    case FileProblem::IsLink: return "is a symbolic link";
#endif
    case FileProblem::Locked: return "another run is writing it";
    case FileProblem::IsListFile: return "it is the list file";
    case FileProblem::IsOutput: return "the program's output goes into it";
    case FileProblem::HasOtherNames: return "it has other names (hard links)";
    case FileProblem::System: break;
  }
  // Append reports a write that took zero bytes as System with code 0, which has no system message
  // of its own.
  if (error.systemError == 0) return "the file took no more bytes";
  return DescribeSystemError(error.systemError);
}

FileError NotTheRunsOwn(const FileId& id, std::uint64_t names, const std::optional<FileId>& listFile,
                        const std::vector<FileId>& outputStreams) {
  // An empty listFile never equals an id, so this check passes when there is no list file.
  if (id == listFile) return {FileProblem::IsListFile, 0};
  if (std::find(outputStreams.begin(), outputStreams.end(), id) != outputStreams.end()) return {FileProblem::IsOutput, 0};
  // Hard links are checked last, so a file that is the list file or an output is reported as such
  // even when it also has other names.
  if (names > 1) return {FileProblem::HasOtherNames, 0};
  return {};
}

// The source is left holding kNoFile, so it no longer refers to the handle it gave up.
File::File(File&& other) noexcept : native_(std::exchange(other.native_, kNoFile)) {}

File& File::operator=(File&& other) noexcept {
  // Without this guard, a self-move would close the handle and then keep its closed value.
  if (this != &other) {
    Close();
    native_ = std::exchange(other.native_, kNoFile);
  }
  return *this;
}

File::~File() { Close(); }

ReadOutcome ReadAt(const File& file, std::uint64_t offset, void* buffer, std::size_t size) {
  ReadOutcome outcome;
  auto* into = static_cast<unsigned char*>(buffer);
  // io::ReadAt may return fewer bytes than asked, so reads repeat at the advanced offset: asking
  // for 100 and getting 60 next asks for 40 at offset + 60. A zero return means the end of the
  // file.
  while (outcome.bytes < size) {
    const std::int64_t n = io::ReadAt(file.native(), offset + outcome.bytes, into + outcome.bytes,
                                      size - outcome.bytes);
    if (n == 0) break;
    if (n < 0) {
      outcome.failed = true;
      break;
    }
    outcome.bytes += static_cast<std::size_t>(n);
  }
  return outcome;
}

bool Append(const File& file, std::string_view data, std::size_t& written, FileError& error) {
  // It is reset first so that, on failure, it counts only this call's bytes.
  written = 0;
  while (written < data.size()) {
    const std::int64_t n = io::Write(file.native(), data.data() + written, data.size() - written);
    if (n <= 0) {
      // A write that makes no progress would otherwise be retried for ever.
      error = {FileProblem::System, n < 0 ? io::LastSystemError() : 0};
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace vorlane
