// The system's own handle of an open file, and the value that means none.
#pragma once

namespace vorlane {

#if defined(_WIN32)
using NativeFile = void*;  // a HANDLE
inline const NativeFile kNoFile = reinterpret_cast<void*>(static_cast<long long>(-1));
#else
using NativeFile = int;  // a file descriptor
inline constexpr NativeFile kNoFile = -1;
#endif

}  // namespace vorlane
