/*
 * Answers questions about paths and the current folder: what a path is, how it splits into a
 * folder and a name, and how a name joins a folder. It can also change and read the working
 * folder. Paths handed to the system first pass through Terminated, which refuses an embedded NUL.
 */
#include "base/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace vorlane {
namespace {

// The path as the system takes it; empty when a NUL would cut it short.
std::optional<std::string> Terminated(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(path);
}

}  // namespace

PathKind KindOf(std::string_view path) {
  const std::optional<std::string> terminated = Terminated(path);
  struct stat status {};
  // stat follows links. A NUL in the path or a failed stat, whether the path is missing or
  // unreadable, both give Missing.
  if (!terminated || ::stat(terminated->c_str(), &status) != 0) return PathKind::Missing;
  if (S_ISDIR(status.st_mode)) return PathKind::Folder;
  return S_ISREG(status.st_mode) ? PathKind::RegularFile : PathKind::Other;
}

FolderAndName SplitFolder(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // "b" gives {".", "b"}, "/b" gives {"/", "b"}, and "a/b" gives {"a", "b"}.
  if (slash == std::string_view::npos) return {".", std::string(path)};
  return {slash == 0 ? "/" : std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // Avoids a doubled slash: "/" and "x" give "/x". An empty folder also gives "/x".
  if (!path.ends_with('/')) path += '/';
  return path += name;
}

bool EnterFolder(std::string_view folder, int& error) {
  const std::optional<std::string> terminated = Terminated(folder);
  if (!terminated) {
    error = ENOENT;
    return false;
  }
  if (::chdir(terminated->c_str()) == 0) return true;
  error = errno;
  return false;
}

std::optional<std::string> CurrentFolder() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    // Starts at PATH_MAX and doubles the buffer while getcwd reports ERANGE; any other error gives
    // an empty result.
    if (::getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace vorlane
