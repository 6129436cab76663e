#include "base/open_file_limit.h"

namespace vorlane {

// Files are held as handles, of which a process may have millions; the C
// library's smaller table of descriptors plays no part.
std::optional<std::size_t> OpenFileLimit() { return std::nullopt; }

}  // namespace vorlane
