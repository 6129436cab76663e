// Paths below an open folder, of any length. The system takes at most
// PATH_MAX bytes of path in one call, so a longer one is reached folder by
// folder, each piece opened from the one before, with one descriptor of the
// way open at a time.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "base/file.h"

namespace vorlane::posix {

// A folder opened to be looked in or walked from, never to be written.
#if defined(O_PATH)
inline constexpr int kFolderLookup = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
inline constexpr int kFolderLookup = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

inline FileId IdFrom(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// Where a path below a folder can be looked up in one call: from `from`,
// by `rest`.
struct ShortPath {
  File opened;  // the folder opened on the way, which `from` is, if one was
  int from = -1;
  std::string rest;
};

// The path below the folder `from` in pieces short enough for the system;
// empty, with errno set, when a folder on the way cannot be opened or a
// single name is too long.
std::optional<ShortPath> Shorten(int from, std::string_view path);

}  // namespace vorlane::posix
