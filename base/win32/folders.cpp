#include "base/folders.h"

#include <windows.h>

#include "base/unicode.h"
#include "base/win32/system_path.h"

namespace vorlane {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

PathKind KindOf(std::string_view path) {
  FileError error;
  const std::optional<std::wstring> systemPath = win32::SystemPath(path, error);
  if (!systemPath) return error.problem == FileProblem::NotRegular ? PathKind::Other : PathKind::Missing;
  const DWORD attributes = GetFileAttributesW(systemPath->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathKind::Folder : PathKind::RegularFile;
}

FolderAndName SplitFolder(std::string_view path) {
  std::size_t separator = path.size();
  while (separator > 0 && !IsSeparator(path[separator - 1])) --separator;
  const bool drive = path.size() >= 2 && path[1] == ':';
  if (separator == 0) {
    // "C:list.txt" lies in drive C's current folder.
    if (drive) return {std::string(path.substr(0, 2)), std::string(path.substr(2))};
    return {".", std::string(path)};
  }
  std::string folder(path.substr(0, separator - 1));
  // A root keeps its separator: "\" is the current drive's root, "C:\" drive C's.
  if (folder.empty() || (drive && folder.size() == 2)) folder = path.substr(0, separator);
  return {folder, std::string(path.substr(separator))};
}

std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !IsSeparator(path.back())) path += '\\';
  return path += name;
}

bool EnterFolder(std::string_view folder, int& error) {
  FileError problem;
  const std::optional<std::wstring> systemPath = win32::SystemPath(folder, problem);
  if (!systemPath) {
    error = problem.problem == FileProblem::System ? problem.systemError : ERROR_DIRECTORY;
    return false;
  }
  // The plain form, as people see the current folder, unless it would lose a
  // trailing space or dot of a name, or is too long for a plain path.
  const std::wstring plain = win32::PlainPath(*systemPath);
  const std::wstring& chosen = win32::NeedsSystemForm(*systemPath) || plain.size() >= MAX_PATH - 1 ? *systemPath : plain;
  if (SetCurrentDirectoryW(chosen.c_str())) return true;
  error = static_cast<int>(GetLastError());
  return false;
}

std::optional<std::string> CurrentFolder() {
  std::wstring folder(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0) return std::nullopt;
    if (length < folder.size()) {
      folder.resize(length);
      return Utf16ToUtf8(win32::PlainPath(folder));
    }
    folder.resize(length);
  }
}

}  // namespace vorlane
