/*
 * Reads the soft limit on this process's open descriptors; an unlimited value or a failed lookup
 * gives an empty result.
 */
#include "base/open_file_limit.h"

#include <sys/resource.h>

namespace vorlane {

std::optional<std::size_t> OpenFileLimit() {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::size_t>(files.rlim_cur);
}

}  // namespace vorlane
