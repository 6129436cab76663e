// The file calls on Windows.
#include "base/file_calls.h"

#include <windows.h>

#include <algorithm>

#include "base/win32/system_path.h"

namespace vorlane::io {
namespace {

// Reads and writes go in pieces that a DWORD can count.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

namespace system {

NativeFile Open(std::string_view path, OpenMode mode) {
  FileError error;
  const std::optional<std::wstring> systemPath = win32::SystemPath(path, error);
  if (!systemPath) {
    SetLastError(error.problem == FileProblem::System ? static_cast<DWORD>(error.systemError) : ERROR_INVALID_NAME);
    return kNoFile;
  }
  // Other programs may read, write, rename and delete the file meanwhile,
  // as on POSIX systems. The result file is opened as itself, never as
  // what a link in its place points to; it is written at its end only.
  switch (mode) {
    case OpenMode::Read:
      return CreateFileW(systemPath->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    case OpenMode::ReadOrCreate:
      return CreateFileW(systemPath->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    case OpenMode::Append:
      return CreateFileW(systemPath->c_str(),
                         FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE, kShareAll, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return kNoFile;
}

std::int64_t ReadAt(NativeFile file, std::uint64_t offset, void* buffer, std::size_t size) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD read = 0;
  if (ReadFile(file, buffer, static_cast<DWORD>(std::min(size, kMaxPiece)), &read, &at)) return read;
  return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

std::int64_t Write(NativeFile file, const void* buffer, std::size_t size) {
  // An offset of all ones writes at the end of the file, wherever another
  // writer has left it, and leaves the file pointer after what was written.
  OVERLAPPED atEnd{};
  atEnd.Offset = 0xFFFFFFFF;
  atEnd.OffsetHigh = 0xFFFFFFFF;
  DWORD written = 0;
  if (!WriteFile(file, buffer, static_cast<DWORD>(std::min(size, kMaxPiece)), &written, &atEnd)) return -1;
  return written;
}

}  // namespace system

int LastSystemError() { return static_cast<int>(GetLastError()); }

void SetLastSystemError(int error) { SetLastError(static_cast<DWORD>(error)); }

}  // namespace vorlane::io
