#include "base/win32/system_path.h"

#include <windows.h>

#include <array>
#include <cwctype>
#include <vector>

#include "base/path_text.h"

namespace vorlane::win32 {
namespace {

constexpr std::wstring_view kSystemPrefix = L"\\\\?\\";
constexpr std::wstring_view kUncPrefix = L"\\\\?\\UNC\\";

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (std::towupper(text[i]) != std::towupper(start[i])) return false;
  }
  return true;
}

// The path after its \\?\ prefix; a UNC path keeps "UNC" as a first name,
// which ends in neither a space nor a dot.
std::wstring_view AfterPrefix(std::wstring_view systemPath) {
  return systemPath.starts_with(kSystemPrefix) ? systemPath.substr(kSystemPrefix.size()) : systemPath;
}

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool HasDrive(std::wstring_view path) { return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == L':'; }

// The names that the Windows API turns into devices wherever they stand in a
// plain path, with any extension, and with spaces before it.
bool IsDeviceName(std::wstring_view name) {
  name = name.substr(0, name.find_first_of(L".:"));
  while (!name.empty() && name.back() == L' ') name.remove_suffix(1);
  std::wstring upper(name);
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  constexpr std::array<std::wstring_view, 7> kNames = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$", L"CLOCK$"};
  for (const std::wstring_view device : kNames) {
    if (upper == device) return true;
  }
  // COM and LPT with a digit, or with a superscript one, two or three.
  const bool port = upper.size() == 4 && (upper.starts_with(L"COM") || upper.starts_with(L"LPT"));
  return port && ((upper[3] >= L'0' && upper[3] <= L'9') || upper[3] == L'\u00B9' || upper[3] == L'\u00B2' ||
                  upper[3] == L'\u00B3');
}

// An absolute path taken apart: the root in the \\?\ form, ending in '\',
// and the names after it.
struct Absolute {
  std::wstring root;
  std::vector<std::wstring> names;
};

// Adds the names of a relative path, resolving "." and ".." as plain
// paths do; ".." never climbs above the root.
void AddNames(Absolute& path, std::wstring_view relative) {
  while (!relative.empty()) {
    const std::size_t end = std::min(relative.find(L'\\'), relative.size());
    const std::wstring_view name = relative.substr(0, end);
    relative.remove_prefix(std::min(end + 1, relative.size()));
    if (name.empty() || name == L".") continue;
    if (name == L"..") {
      if (!path.names.empty()) path.names.pop_back();
      continue;
    }
    path.names.emplace_back(name);
  }
}

std::wstring CurrentDirectory() {
  std::wstring folder(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    if (length < folder.size()) {
      folder.resize(length);
      return folder;
    }
    folder.resize(length);
  }
}

// The current folder of a drive, which a path such as "C:a" starts from.
std::wstring CurrentDirectoryOfDrive(wchar_t drive) {
  const wchar_t driveOnly[] = {drive, L':', L'\0'};
  std::wstring folder(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(driveOnly, static_cast<DWORD>(folder.size()), folder.data(), nullptr);
    if (length == 0) return std::wstring{drive, L':', L'\\'};
    if (length < folder.size()) {
      folder.resize(length);
      return folder;
    }
    folder.resize(length);
  }
}

// A path that starts with the \\?\ prefix names what it says, name for name.
std::optional<Absolute> ResolveSystemForm(std::wstring_view rest, FileError& error) {
  Absolute absolute;
  std::size_t rootLength = 0;
  if (HasDrive(rest) && (rest.size() == 2 || rest[2] == L'\\')) {
    rootLength = std::min<std::size_t>(3, rest.size());
    absolute.root = std::wstring(kSystemPrefix) + std::wstring(rest.substr(0, 2)) + L'\\';
  } else if (StartsWithIgnoringCase(rest, L"UNC\\") || StartsWithIgnoringCase(rest, L"Volume{")) {
    // The server and the share, or the volume, make the root.
    const bool unc = rest[0] == L'U' || rest[0] == L'u';
    std::size_t end = unc ? rest.find(L'\\', 4) : rest.find(L'\\');
    if (unc && end != std::wstring_view::npos) end = rest.find(L'\\', end + 1);
    rootLength = std::min(end, rest.size());
    absolute.root = std::wstring(kSystemPrefix) + std::wstring(rest.substr(0, rootLength)) + L'\\';
  } else {
    error = {FileProblem::NotRegular, 0};  // a device: \\?\PhysicalDrive0, \\?\GLOBALROOT\...
    return std::nullopt;
  }
  std::wstring_view names = rest.substr(rootLength);
  while (!names.empty()) {
    const std::size_t end = std::min(names.find(L'\\'), names.size());
    if (end > 0) absolute.names.emplace_back(names.substr(0, end));
    names.remove_prefix(std::min(end + 1, names.size()));
  }
  return absolute;
}

std::optional<Absolute> Resolve(std::wstring_view path, FileError& error) {
  const auto fromFolder = [&error](std::wstring_view folder, std::wstring_view relative) -> std::optional<Absolute> {
    std::optional<Absolute> absolute = Resolve(folder, error);
    if (absolute) AddNames(*absolute, relative);
    return absolute;
  };
  const bool twoSeparators = path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
  if (path.starts_with(kSystemPrefix) || path.starts_with(L"\\??\\")) return ResolveSystemForm(path.substr(4), error);
  if (twoSeparators && path.size() >= 3 && (path[2] == L'.' || path[2] == L'?') &&
      (path.size() == 3 || path[3] == L'\\')) {
    error = {FileProblem::NotRegular, 0};  // the device namespace: \\.\COM1, \\.\pipe\...
    return std::nullopt;
  }
  if (twoSeparators) {
    // \\server\share\names
    const std::size_t server = path.find(L'\\', 2);
    const std::size_t share = server == std::wstring_view::npos ? server : path.find(L'\\', server + 1);
    if (server == std::wstring_view::npos || server == 2 || share == server + 1) {
      error = {FileProblem::System, ERROR_BAD_PATHNAME};
      return std::nullopt;
    }
    const std::size_t rootEnd = std::min(share, path.size());
    Absolute absolute{std::wstring(kUncPrefix) + std::wstring(path.substr(2, rootEnd - 2)) + L'\\', {}};
    AddNames(absolute, path.substr(std::min(rootEnd + 1, path.size())));
    return absolute;
  }
  if (HasDrive(path) && path.size() >= 3 && path[2] == L'\\') {
    Absolute absolute{std::wstring(kSystemPrefix) + std::wstring(path.substr(0, 2)) + L'\\', {}};
    AddNames(absolute, path.substr(3));
    return absolute;
  }
  if (HasDrive(path)) return fromFolder(CurrentDirectoryOfDrive(path[0]), path.substr(2));
  if (!path.empty() && path[0] == L'\\') {
    std::optional<Absolute> current = Resolve(CurrentDirectory(), error);
    if (!current) return std::nullopt;
    current->names.clear();  // the root of the current folder's drive or share
    AddNames(*current, path.substr(1));
    return current;
  }
  return fromFolder(CurrentDirectory(), path);
}

}  // namespace

std::optional<std::wstring> SystemPath(std::string_view path, FileError& error) {
  // A NUL would make the system open a shorter path than the one named.
  if (path.empty() || path.find('\0') != std::string_view::npos) {
    error = {FileProblem::System, ERROR_FILE_NOT_FOUND};
    return std::nullopt;
  }
  const std::u16string name = PathTextToUtf16(path);
  std::wstring wide(name.begin(), name.end());
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  const std::optional<Absolute> absolute = Resolve(wide, error);
  if (!absolute) return std::nullopt;
  if (!absolute->names.empty() && IsDeviceName(absolute->names.back())) {
    error = {FileProblem::NotRegular, 0};
    return std::nullopt;
  }
  std::wstring systemPath = absolute->root;
  for (std::size_t i = 0; i < absolute->names.size(); ++i) {
    if (i > 0) systemPath += L'\\';
    systemPath += absolute->names[i];
  }
  return systemPath;
}

std::wstring PlainPath(std::wstring_view systemPath) {
  if (StartsWithIgnoringCase(systemPath, kUncPrefix)) return L"\\\\" + std::wstring(systemPath.substr(kUncPrefix.size()));
  if (systemPath.starts_with(kSystemPrefix)) return std::wstring(systemPath.substr(kSystemPrefix.size()));
  return std::wstring(systemPath);
}

bool NeedsSystemForm(std::wstring_view systemPath) {
  std::wstring_view names = AfterPrefix(systemPath);
  while (!names.empty()) {
    const std::size_t end = std::min(names.find(L'\\'), names.size());
    if (end > 0 && (names[end - 1] == L' ' || names[end - 1] == L'.')) return true;
    names.remove_prefix(std::min(end + 1, names.size()));
  }
  return false;
}

std::optional<std::wstring> FinalPathOf(void* handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) return std::nullopt;
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length);
  }
}

}  // namespace vorlane::win32
