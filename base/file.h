// Files as the scan and the run use them. Only a regular file is ever
// opened: its type is checked before the open, so that no device, pipe or
// folder is touched, and again on the open file, which may have changed in
// between. A result file is never reached through a link, is locked for the
// run that writes it, and is never the list file itself, nor where the
// program's output goes, nor a file with other names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/native_file.h"

namespace vorlane {

// What keeps a file from being opened or written.
enum class FileProblem {
  None,
  System,      // the system refused; systemError says why
  IsFolder,    // a folder stands where a file was expected
  NotRegular,  // a device, pipe or socket stands there
  IsLink,      // a symbolic link (or another reparse point) stands there
  Locked,      // another run is writing it
  IsListFile,  // it is the list file itself, under this or another name
  IsOutput,    // the program's standard output or error goes into it
  HasOtherNames,  // other names (hard links) reach the same file, which
                  // writing it would change under those names too
};

struct FileError {
  FileProblem problem = FileProblem::None;
  int systemError = 0;  // errno or the Windows error code, for FileProblem::System

  explicit operator bool() const { return problem != FileProblem::None; }
};

// A few lower-case words for a message: "read-only file system", "is a
// folder", "no space left on device".
std::string Describe(const FileError& error);

// Whether the open failed for want of descriptors (the process's or the
// system's table of open files is full), which other files closing may end.
bool LacksDescriptors(const FileError& error);

// A file's identity on its machine, the same whatever name reaches it.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

// An open file, closed with the object.
class File {
 public:
  File() = default;
  explicit File(NativeFile native) : native_(native) {}
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool IsOpen() const { return native_ != kNoFile; }
  NativeFile native() const { return native_; }
  void Close();

 private:
  NativeFile native_ = kNoFile;
};

// What the look at a file just opened for reading found, beside its type.
struct FileStatus {
  FileId id;
  std::uint64_t size = 0;
};

// A regular file for reading (a scenery file); error, when given, says why
// it is not open, and status, when given, what the open file is.
File OpenForReading(std::string_view path, FileError* error = nullptr, FileStatus* status = nullptr);

class FolderTree;  // base/folder_tree.h

// The same for a file below an open folder, by its path below it ('/'
// between names), however deep it lies and however long that path is.
File OpenForReading(const FolderTree& tree, std::string_view below, FileError* error = nullptr,
                    FileStatus* status = nullptr);

// The same, but a file that does not exist is created empty (the list file).
File OpenOrCreateForReading(std::string_view path, FileError* error = nullptr);

// The result file, for appending: created when missing, refused when a link,
// folder or anything but a regular file stands in its place, when it is the
// file `listFile` names or one of `outputStreams`, when it has other names, or
// when another run holds it. Left as it is: the caller truncates it once it
// is known to be its own. The lock lasts until the file is closed.
File OpenForAppending(std::string_view path, const std::optional<FileId>& listFile,
                      const std::vector<FileId>& outputStreams, FileError* error);

// The files that this process's standard output and standard error write
// into, where they are files on disk.
std::vector<FileId> StandardOutputIds();

std::optional<FileId> IdOf(NativeFile file);
inline std::optional<FileId> IdOf(const File& file) { return IdOf(file.native()); }
std::optional<FileId> IdOfPath(std::string_view path);
std::optional<std::uint64_t> SizeOf(const File& file);

// What a read brought: bytes fewer than asked without a failure means that
// the file ended there. After a failure, bytes is what came before it.
struct ReadOutcome {
  std::size_t bytes = 0;
  bool failed = false;
};

// Reads size bytes at offset, or up to the end of the file or a failure.
ReadOutcome ReadAt(const File& file, std::uint64_t offset, void* buffer, std::size_t size);

// Tells the system that the bytes from offset on will be read soon, so that
// it starts reading them from the disk now, without waiting for them.
// Windows reads ahead of a file opened for reading on its own.
void HintWillRead(const File& file, std::uint64_t offset, std::uint64_t size);

// Writes all of data at the end of the file, or fails. On a failure,
// `written` tells how much of it reached the file, and error why.
bool Append(const File& file, std::string_view data, std::size_t& written, FileError& error);

// Cuts the file back to size bytes.
bool Truncate(const File& file, std::uint64_t size);

// Removes the last `bytes` bytes that the last Append wrote, unless another
// writer has added to the file since, whose bytes must not be lost.
bool CutBackAppended(const File& file, std::size_t bytes);

}  // namespace vorlane
