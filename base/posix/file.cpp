// The file functions on POSIX systems.
#include "base/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "base/file_calls.h"
#include "base/file_checks.h"
#include "base/folder_tree.h"
#include "base/posix/path_below.h"

namespace vorlane {
namespace {

// Keeps the errno value in systemError, so a caller can tell which system failure a System problem
// came from.
FileError SystemError(int error) { return {FileProblem::System, error}; }

// What a file of this type is, when it is not a regular file.
FileError WrongType(mode_t mode) {
  // A folder and a link each get their own problem; every other type, such as a pipe, device or
  // socket, is NotRegular.
  if (S_ISDIR(mode)) return {FileProblem::IsFolder, 0};
  if (S_ISLNK(mode)) return {FileProblem::IsLink, 0};
  return {FileProblem::NotRegular, 0};
}

// The error pointer may be null; such a caller learns of a failure only from the File it gets back
// being closed.
void Report(FileError* to, const FileError& error) {
  if (to) *to = error;
}

using posix::IdFrom;

// The status of the path from the folder (AT_FDCWD: the current one),
// following links unless asked not to; empty and error set when the path
// cannot be looked at.
std::optional<struct stat> StatusOf(int folder, std::string_view path, bool followLinks, FileError& error) {
  // A NUL inside the view would end the C string early and look at a shorter path, so it is
  // refused with ENOENT, as if the path did not exist.
  if (path.find('\0') != std::string_view::npos) {
    error = SystemError(ENOENT);
    return std::nullopt;
  }
  const std::string terminated(path);
  struct stat status {};
  // Without following, a link reports itself (S_ISLNK) rather than what it points to.
  if (::fstatat(folder, terminated.c_str(), &status, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    error = SystemError(errno);
    return std::nullopt;
  }
  return status;
}

// Opens the path from the folder in mode, then makes sure that what opened
// is a regular file; status, when given, gets what it is.
File OpenRegular(int folder, std::string_view path, io::OpenMode mode, FileError& error,
                 struct stat* status = nullptr) {
  // AT_FDCWD takes the plain open; any other folder has the path opened relative to it.
  File file(folder == AT_FDCWD ? io::Open(path, mode) : io::OpenBelow(folder, path, mode));
  if (!file.IsOpen()) {
    // Read at once, before any further call can overwrite the system error of the failed open.
    const int cause = io::LastSystemError();
    // In Append mode an ELOOP from an open that refuses a final link is reported as IsLink; EISDIR
    // becomes IsFolder; anything else stays a system error.
    error = cause == ELOOP && mode == io::OpenMode::Append ? FileError{FileProblem::IsLink, 0}
            : cause == EISDIR                              ? FileError{FileProblem::IsFolder, 0}
                                                           : SystemError(cause);
    return File();
  }
  struct stat opened {};
  // The type is checked on the opened descriptor, so it holds for what was actually opened even if
  // the path changed after an earlier look at it.
  if (::fstat(file.native(), &opened) != 0) {
    error = SystemError(errno);
    return File();
  }
  if (!S_ISREG(opened.st_mode)) {
    error = WrongType(opened.st_mode);
    return File();
  }
  // status is written only when the open succeeded.
  if (status) *status = opened;
  return file;
}

File OpenForReadingFrom(int folder, std::string_view path, FileError* error, FileStatus* status) {
  FileError problem;
  // A failed look leaves problem set; an existing path that is not a regular file is refused
  // before any open is tried.
  const std::optional<struct stat> named = StatusOf(folder, path, true, problem);
  if (named && !S_ISREG(named->st_mode)) problem = WrongType(named->st_mode);
  struct stat opened {};
  // A set problem skips the open. OpenRegular checks the type again, on the descriptor.
  File file = problem ? File() : OpenRegular(folder, path, io::OpenMode::Read, problem, &opened);
  // The id and size come from the opened descriptor, not from the earlier look at the path.
  if (file.IsOpen() && status) *status = {IdFrom(opened), static_cast<std::uint64_t>(opened.st_size)};
  Report(error, problem);
  return file;
}

}  // namespace

void File::Close() {
  // std::exchange marks the file closed before close runs, so a second Close does nothing.
  if (native_ != kNoFile) ::close(std::exchange(native_, kNoFile));
}

File OpenForReading(std::string_view path, FileError* error, FileStatus* status) {
  return OpenForReadingFrom(AT_FDCWD, path, error, status);
}

// A tree that is not open gives EBADF; an open tree with a NUL in below gives ENOENT.
File OpenForReading(const FolderTree& tree, std::string_view below, FileError* error, FileStatus* status) {
  if (!tree.IsOpen() || below.find('\0') != std::string_view::npos) {
    Report(error, SystemError(tree.IsOpen() ? ENOENT : EBADF));
    return File();
  }
  // A path of PATH_MAX bytes or more is split by Shorten into folders opened one after another;
  // reached holds the last of them open.
  const std::optional<posix::ShortPath> reached = posix::Shorten(tree.native(), below);
  if (!reached) {
    Report(error, SystemError(errno));
    return File();
  }
  // reached lives until this return, so the folder it holds stays open while the file below it is
  // opened.
  return OpenForReadingFrom(reached->from, reached->rest, error, status);
}

File OpenOrCreateForReading(std::string_view path, FileError* error) {
  FileError problem;
  const std::optional<struct stat> status = StatusOf(AT_FDCWD, path, true, problem);
  // A path that does not exist is no problem, because ReadOrCreate creates it.
  if (!status && problem.systemError == ENOENT) problem = {};  // to be created
  if (status && !S_ISREG(status->st_mode)) problem = WrongType(status->st_mode);
  File file = problem ? File() : OpenRegular(AT_FDCWD, path, io::OpenMode::ReadOrCreate, problem);
  Report(error, problem);
  return file;
}

File OpenForAppending(std::string_view path, const std::optional<FileId>& listFile,
                      const std::vector<FileId>& outputStreams, FileError* error) {
  FileError problem;
  // Links are not followed here, so a path that is a link is refused as IsLink before any open.
  const std::optional<struct stat> status = StatusOf(AT_FDCWD, path, false, problem);
  if (!status && problem.systemError == ENOENT) problem = {};  // to be created
  if (status && !S_ISREG(status->st_mode)) problem = WrongType(status->st_mode);
  File file = problem ? File() : OpenRegular(AT_FDCWD, path, io::OpenMode::Append, problem);
  struct stat opened {};
  // A second fstat gives the opened file's id and link count.
  if (file.IsOpen() && ::fstat(file.native(), &opened) != 0) {
    problem = SystemError(errno);
    file.Close();
  }
  if (file.IsOpen()) {
    // NotTheRunsOwn is given the opened file's id and link count, along with the list file and the
    // standard outputs; any problem it returns closes the file.
    problem = NotTheRunsOwn(IdFrom(opened), opened.st_nlink, listFile, outputStreams);
    if (problem) file.Close();
  }
  // A file system without locks leaves the file unlocked rather than unwritable.
  if (file.IsOpen() && ::flock(file.native(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    problem = {FileProblem::Locked, 0};
    file.Close();
  }
  // When a problem is set, the File returned is closed.
  Report(error, problem);
  return file;
}

bool LacksDescriptors(const FileError& error) {
  // EMFILE is this process's limit on descriptors; ENFILE is the system's.
  return error.problem == FileProblem::System && (error.systemError == EMFILE || error.systemError == ENFILE);
}

// Only a standard output or standard error that is a regular file adds an id. A terminal or pipe
// adds none, so the vector holds zero to two ids, and the same id twice when both streams go to
// one file.
std::vector<FileId> StandardOutputIds() {
  std::vector<FileId> ids;
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat status {};
    if (::fstat(stream, &status) == 0 && S_ISREG(status.st_mode)) ids.push_back(IdFrom(status));
  }
  return ids;
}

std::optional<FileId> IdOf(NativeFile file) {
  struct stat status {};
  if (file == kNoFile || ::fstat(file, &status) != 0) return std::nullopt;
  return IdFrom(status);
}

std::optional<FileId> IdOfPath(std::string_view path) {
  FileError ignored;
  // Links are followed, so the id is that of the target; any failure only gives an empty result.
  const std::optional<struct stat> status = StatusOf(AT_FDCWD, path, true, ignored);
  if (!status) return std::nullopt;
  return IdFrom(*status);
}

std::optional<std::uint64_t> SizeOf(const File& file) {
  struct stat status {};
  if (!file.IsOpen() || ::fstat(file.native(), &status) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

void HintWillRead(const File& file, std::uint64_t offset, std::uint64_t size) {
  // A zero size is skipped because posix_fadvise takes a length of 0 to mean up to the end of the
  // file. The advice's result is not checked.
  if (file.IsOpen() && size > 0) {
    ::posix_fadvise(file.native(), static_cast<off_t>(offset), static_cast<off_t>(size), POSIX_FADV_WILLNEED);
  }
}

bool Truncate(const File& file, std::uint64_t size) {
  return file.IsOpen() && ::ftruncate(file.native(), static_cast<off_t>(size)) == 0;
}

// Cuts off only when the offset still equals the file's size, that is when nothing was written
// after this append. For example, end 1000, size 1000 and bytes 40 truncate to 960; if the file
// had grown to 1200, nothing is cut.
bool CutBackAppended(const File& file, std::size_t bytes) {
  // After an appending write the offset is the end of what it wrote.
  const off_t end = ::lseek(file.native(), 0, SEEK_CUR);
  const std::optional<std::uint64_t> size = SizeOf(file);
  // A closed file makes lseek fail and end negative; a cut larger than the file is refused too.
  if (end < 0 || !size || *size != static_cast<std::uint64_t>(end) || static_cast<std::uint64_t>(end) < bytes) {
    return false;
  }
  return Truncate(file, static_cast<std::uint64_t>(end) - bytes);
}

}  // namespace vorlane
