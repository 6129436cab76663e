/*
 * Resolves a list entry against the list's folder by the platform's rules for absolute paths. On
 * Windows, helpers recognise drive letters and "\\" share prefixes, and only what is left relative
 * goes to PathInFolder.
 */
#include "run/path_from.h"

#include "base/folders.h"

namespace vorlane {
namespace {

#if defined(_WIN32)
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "C:" of "C:x" or "C:\x".
bool HasDrive(std::string_view path) { return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':'; }

bool StartsAtAShare(std::string_view path) { return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]); }

// The drive ("C:") or share ("\\server\share") that the folder lies on;
// empty when the folder does not say.
std::string_view RootOf(std::string_view folder) {
  if (HasDrive(folder)) return folder.substr(0, 2);
  if (!StartsAtAShare(folder)) return {};
  std::size_t separators = 2;
  for (std::size_t i = 2; i < folder.size(); ++i) {
    // The fourth separator ends "\\server\share": "\\srv\sc\x" gives "\\srv\sc"; with fewer, the
    // whole folder is the share.
    if (IsSeparator(folder[i]) && ++separators == 4) return folder.substr(0, i);
  }
  return folder;
}
#endif

}  // namespace

std::string PathFrom(std::string_view folder, std::string_view path) {
  if (path.empty()) return {};
#if defined(_WIN32)
  if (StartsAtAShare(path)) return std::string(path);
  if (HasDrive(path)) {
    if (path.size() >= 3 && IsSeparator(path[2])) return std::string(path);
    // "c:a.bgl" read from "C:\Scenery" becomes "a.bgl" joined to that folder; drive letters
    // compare without case.
    if (HasDrive(folder) && Lower(folder[0]) == Lower(path[0])) return PathInFolder(folder, path.substr(2));
    return std::string(path);
  }
  // "\x" keeps the folder's drive or share; a folder with neither leaves it rooted as given.
  if (IsSeparator(path[0])) return std::string(RootOf(folder)) + std::string(path);
#else
  if (path[0] == '/') return std::string(path);
#endif
  return PathInFolder(folder, path);
}

}  // namespace vorlane
