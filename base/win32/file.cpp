// The file functions on Windows.
#include "base/file.h"

#include <windows.h>

#include <utility>

#include "base/file_calls.h"
#include "base/file_checks.h"
#include "base/folder_tree.h"
#include "base/unicode.h"
#include "base/win32/system_path.h"

namespace vorlane {
namespace {

FileError SystemError(DWORD error) { return {FileProblem::System, static_cast<int>(error)}; }

void Report(FileError* to, const FileError& error) {
  if (to) *to = error;
}

FileId IdFrom(const BY_HANDLE_FILE_INFORMATION& information) {
  return {information.dwVolumeSerialNumber, (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

bool IsMissing(const FileError& error) {
  return error.problem == FileProblem::System && error.systemError == ERROR_FILE_NOT_FOUND;
}

// The attributes of what the path names, without following a link in its
// last name and without opening it; empty with error set when there is
// nothing, or nothing that can be looked at.
std::optional<DWORD> AttributesOf(const std::wstring& systemPath, FileError& error) {
  const DWORD attributes = GetFileAttributesW(systemPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    error = SystemError(GetLastError());
    return std::nullopt;
  }
  return attributes;
}

// What stands at a path, by its attributes, when it is not a regular file
// that may be opened; a link to a file is followed when reading, never
// when writing.
FileError WrongType(DWORD attributes, bool forWriting) {
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (forWriting && link) return {FileProblem::IsLink, 0};
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {FileProblem::IsFolder, 0};
  return {};
}

// The same for an open file, which may have changed since it was looked at:
// only a file on a disk is read or written, never a device or a pipe.
FileError WrongType(HANDLE file, bool forWriting) {
  if (GetFileType(file) != FILE_TYPE_DISK) return {FileProblem::NotRegular, 0};
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag)) return SystemError(GetLastError());
  return WrongType(tag.FileAttributes, forWriting);
}

// Opens the path in mode, then makes sure that what opened is a file on disk.
File OpenRegular(std::string_view path, io::OpenMode mode, FileError& error) {
  File file(io::Open(path, mode));
  if (!file.IsOpen()) {
    error = SystemError(static_cast<DWORD>(io::LastSystemError()));
    return File();
  }
  error = WrongType(file.native(), mode == io::OpenMode::Append);
  return error ? File() : std::move(file);
}

// The folder that holds the path, in the \\?\ form.
std::wstring FolderOf(const std::wstring& systemPath) {
  const std::size_t separator = systemPath.rfind(L'\\');
  return systemPath.substr(0, separator + 1);
}

// Whether the open file is somewhere else than its name in its folder says,
// which a link in the path's last name does. Windows shows such a link as a
// reparse point, but Wine does not show a POSIX link in a Windows folder as
// one; the final paths of the file and of its folder tell in either case.
bool ReachedThroughLink(HANDLE file, const std::wstring& systemPath) {
  const std::wstring folderPath = FolderOf(systemPath);
  const HANDLE folder = CreateFileW(folderPath.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  const std::optional<std::wstring> finalFolder = win32::FinalPathOf(folder);
  CloseHandle(folder);
  const std::optional<std::wstring> finalFile = win32::FinalPathOf(file);
  // A file system that cannot say where its files are has no links to tell.
  if (!finalFolder || !finalFile) return false;
  std::wstring expected = *finalFolder;
  if (!expected.ends_with(L'\\')) expected += L'\\';
  expected += systemPath.substr(folderPath.size());
  return CompareStringOrdinal(expected.c_str(), static_cast<int>(expected.size()), finalFile->c_str(),
                              static_cast<int>(finalFile->size()), TRUE) != CSTR_EQUAL;
}

// A file that this program created through a link is removed again: the
// link stays as it was, and so does everything else.
void RemoveCreatedThroughLink(File& file) {
  const std::optional<std::wstring> created = win32::FinalPathOf(file.native());
  file.Close();
  if (created) DeleteFileW(created->c_str());
}

// A run holds its result file by a lock on one byte far beyond any end the
// file could reach, so that the lock keeps out other runs, and no reader
// or writer of the file's bytes, the run itself included.
bool LockForTheRun(const File& file, bool& lockedByAnother) {
  OVERLAPPED at{};
  at.Offset = 0xFFFFFFFE;
  at.OffsetHigh = 0x7FFFFFFF;
  if (LockFileEx(file.native(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
  lockedByAnother = GetLastError() == ERROR_LOCK_VIOLATION;
  return false;
}

}  // namespace

void File::Close() {
  if (native_ != kNoFile) CloseHandle(std::exchange(native_, kNoFile));
}

File OpenForReading(std::string_view path, FileError* error, FileStatus* status) {
  FileError problem;
  const std::optional<std::wstring> systemPath = win32::SystemPath(path, problem);
  const std::optional<DWORD> attributes = systemPath ? AttributesOf(*systemPath, problem) : std::nullopt;
  if (attributes) problem = WrongType(*attributes, false);
  File file = problem ? File() : OpenRegular(path, io::OpenMode::Read, problem);
  BY_HANDLE_FILE_INFORMATION opened{};
  if (file.IsOpen() && status) {
    if (GetFileInformationByHandle(file.native(), &opened)) {
      *status = {IdFrom(opened), (std::uint64_t{opened.nFileSizeHigh} << 32) | opened.nFileSizeLow};
    } else {
      problem = SystemError(GetLastError());
      file.Close();
    }
  }
  Report(error, problem);
  return file;
}

File OpenForReading(const FolderTree& tree, std::string_view below, FileError* error, FileStatus* status) {
  if (!tree.IsOpen()) {
    Report(error, SystemError(ERROR_INVALID_HANDLE));
    return File();
  }
  // The folder's \\?\ form names it literally, whatever its length.
  std::string path = Utf16ToUtf8(tree.native());
  if (!path.ends_with('\\')) path += '\\';
  path += below;
  return OpenForReading(path, error, status);
}

File OpenOrCreateForReading(std::string_view path, FileError* error) {
  FileError problem;
  const std::optional<std::wstring> systemPath = win32::SystemPath(path, problem);
  const std::optional<DWORD> attributes = systemPath ? AttributesOf(*systemPath, problem) : std::nullopt;
  if (systemPath && !attributes && IsMissing(problem)) problem = {};  // to be created
  if (attributes) problem = WrongType(*attributes, false);
  File file = problem ? File() : OpenRegular(path, io::OpenMode::ReadOrCreate, problem);
  Report(error, problem);
  return file;
}

File OpenForAppending(std::string_view path, const std::optional<FileId>& listFile,
                      const std::vector<FileId>& outputStreams, FileError* error) {
  FileError problem;
  const std::optional<std::wstring> systemPath = win32::SystemPath(path, problem);
  const std::optional<DWORD> attributes = systemPath ? AttributesOf(*systemPath, problem) : std::nullopt;
  const bool creating = systemPath && !attributes && IsMissing(problem);
  if (creating) problem = {};
  if (attributes) problem = WrongType(*attributes, true);
  File file = problem ? File() : OpenRegular(path, io::OpenMode::Append, problem);
  if (file.IsOpen() && ReachedThroughLink(file.native(), *systemPath)) {
    problem = {FileProblem::IsLink, 0};
    if (creating) {
      RemoveCreatedThroughLink(file);
    } else {
      file.Close();
    }
  }
  BY_HANDLE_FILE_INFORMATION opened{};
  if (file.IsOpen() && !GetFileInformationByHandle(file.native(), &opened)) {
    problem = SystemError(GetLastError());
    file.Close();
  }
  if (file.IsOpen()) {
    problem = NotTheRunsOwn(IdFrom(opened), opened.nNumberOfLinks, listFile, outputStreams);
    if (problem) file.Close();
  }
  // A file system without locks leaves the file unlocked rather than unwritable.
  bool lockedByAnother = false;
  if (file.IsOpen() && !LockForTheRun(file, lockedByAnother) && lockedByAnother) {
    problem = {FileProblem::Locked, 0};
    file.Close();
  }
  Report(error, problem);
  return file;
}

bool LacksDescriptors(const FileError& error) {
  return error.problem == FileProblem::System && error.systemError == ERROR_TOO_MANY_OPEN_FILES;
}

std::vector<FileId> StandardOutputIds() {
  std::vector<FileId> ids;
  for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = GetStdHandle(stream);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) continue;
    if (const std::optional<FileId> id = IdOf(handle)) ids.push_back(*id);
  }
  return ids;
}

std::optional<FileId> IdOf(NativeFile file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (file == kNoFile || !GetFileInformationByHandle(file, &information)) return std::nullopt;
  return IdFrom(information);
}

std::optional<FileId> IdOfPath(std::string_view path) {
  FileError ignored;
  const std::optional<std::wstring> systemPath = win32::SystemPath(path, ignored);
  if (!systemPath) return std::nullopt;
  // Opened for its attributes only, which touches neither its bytes nor a device.
  const HANDLE file = CreateFileW(systemPath->c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::optional<FileId> id = IdOf(file);
  CloseHandle(file);
  return id;
}

std::optional<std::uint64_t> SizeOf(const File& file) {
  LARGE_INTEGER size{};
  if (!file.IsOpen() || !GetFileSizeEx(file.native(), &size)) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

// The cache manager reads ahead of a file opened for a sequential scan by
// itself, and Windows has no call that asks it to read a file's bytes
// without waiting for them.
void HintWillRead(const File&, std::uint64_t, std::uint64_t) {}

bool Truncate(const File& file, std::uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  return file.IsOpen() && SetFileInformationByHandle(file.native(), FileEndOfFileInfo, &end, sizeof end);
}

bool CutBackAppended(const File& file, std::size_t bytes) {
  // After a write at the end the file pointer is the end of what it wrote.
  LARGE_INTEGER end{};
  const std::optional<std::uint64_t> size = SizeOf(file);
  if (!SetFilePointerEx(file.native(), LARGE_INTEGER{}, &end, FILE_CURRENT) || !size ||
      *size != static_cast<std::uint64_t>(end.QuadPart) || static_cast<std::uint64_t>(end.QuadPart) < bytes) {
    return false;
  }
  return Truncate(file, static_cast<std::uint64_t>(end.QuadPart) - bytes);
}

}  // namespace vorlane
