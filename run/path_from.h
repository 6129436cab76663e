// Where a path leads when it is read from a folder: an absolute path as it
// is, a relative one joined to the folder (PathInFolder), as the system
// would read it with that folder as the current one. So the entries of a
// list lead where they lead from the list's folder, whatever the process's
// current folder is.
#pragma once

#include <string>
#include <string_view>

namespace vorlane {

// On Windows a path from the root of a drive ("\Scenery\a.bgl") goes from
// the root of the folder's drive or share, and one relative to a drive's
// current folder ("C:a.bgl") from the folder when it lies on that drive;
// on another drive it is left to the system, as it was given. An empty path
// stays empty: it names no file.
std::string PathFrom(std::string_view folder, std::string_view path);

}  // namespace vorlane
