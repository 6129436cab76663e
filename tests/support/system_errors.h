// The system's codes for the errors that the tests make calls fail with.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#endif

namespace vorlane::testing {

#if defined(_WIN32)
inline constexpr int kNoSpaceError = ERROR_DISK_FULL;
inline constexpr int kReadError = ERROR_READ_FAULT;
inline constexpr int kTooManyFilesError = ERROR_TOO_MANY_OPEN_FILES;
#else
inline constexpr int kNoSpaceError = ENOSPC;
inline constexpr int kReadError = EIO;
inline constexpr int kTooManyFilesError = EMFILE;
#endif

}  // namespace vorlane::testing
