// How a path reaches the Windows API: as an absolute path in the \\?\ form,
// which any length may take (beyond the 260 characters of plain paths) and
// in which no name is changed on the way: a name ending in a space or a dot
// keeps it, so that "a.bgl " never opens "a.bgl", and "." and ".." are
// resolved here instead, as plain paths would resolve them. Relative paths
// are taken from the current folder, "C:a" from drive C's. Device names
// ("CON", "NUL.bgl", "COM1", "LPT1" and the like, which plain paths would
// turn into devices) and paths into the device namespace (\\.\PhysicalDrive0)
// name no file: no system call ever sees them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/file.h"

namespace vorlane::win32 {

// The \\?\ form of the path (text as base/path_text.h reads it); empty, with
// error set, when it names no file: FileProblem::NotRegular for a device,
// FileProblem::System for an empty path or one holding a NUL.
std::optional<std::wstring> SystemPath(std::string_view path, FileError& error);

// The same form without its \\?\ prefix, as people write paths and as plain
// paths (the current folder) must be given.
std::wstring PlainPath(std::wstring_view systemPath);

// Whether a name of the path ends in a space or a dot, which its plain form
// would lose.
bool NeedsSystemForm(std::wstring_view systemPath);

// The path that the open file has on its volume, with every link on the
// way resolved, in the \\?\ form; empty when the system cannot tell.
std::optional<std::wstring> FinalPathOf(void* handle);

}  // namespace vorlane::win32
