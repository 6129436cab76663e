// The calls by which every file is opened, read, mapped and written, in one
// place so that tests can make them fail. In the product they are the system's own
// calls; a build that defines VORLANE_FAULT_SEAM declares them only, and the
// tests' fault hooks define them, calling the system's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/native_file.h"

namespace vorlane::io {

enum class OpenMode {
  Read,          // reading, never blocking, never making a terminal ours
  ReadOrCreate,  // the same, creating the file empty when it is missing
  Append,        // writing at the end, creating the file, never through a link
};

namespace system {

// kNoFile on failure; LastSystemError() then says why.
NativeFile Open(std::string_view path, OpenMode mode);
#if !defined(_WIN32)
// The same for a path below an open folder, short enough for one call.
NativeFile OpenBelow(NativeFile folder, std::string_view path, OpenMode mode);
#endif
// The bytes read, 0 at the end of the file, -1 on failure.
std::int64_t ReadAt(NativeFile file, std::uint64_t offset, void* buffer, std::size_t size);
// The bytes written, which may be fewer than asked, or -1 on failure.
std::int64_t Write(NativeFile file, const void* buffer, std::size_t size);
#if !defined(_WIN32)
// The address of `size` bytes of the file from offset (a multiple of the
// page size), mapped for reading; null on failure.
const void* Map(NativeFile file, std::uint64_t offset, std::size_t size);
void Unmap(const void* address, std::size_t size);
#endif

}  // namespace system

#ifdef VORLANE_FAULT_SEAM

NativeFile Open(std::string_view path, OpenMode mode);
#if !defined(_WIN32)
NativeFile OpenBelow(NativeFile folder, std::string_view path, OpenMode mode);
#endif
std::int64_t ReadAt(NativeFile file, std::uint64_t offset, void* buffer, std::size_t size);
std::int64_t Write(NativeFile file, const void* buffer, std::size_t size);
#if !defined(_WIN32)
const void* Map(NativeFile file, std::uint64_t offset, std::size_t size);
void Unmap(const void* address, std::size_t size);
#endif

#else

inline NativeFile Open(std::string_view path, OpenMode mode) { return system::Open(path, mode); }
#if !defined(_WIN32)
inline NativeFile OpenBelow(NativeFile folder, std::string_view path, OpenMode mode) {
  return system::OpenBelow(folder, path, mode);
}
#endif
inline std::int64_t ReadAt(NativeFile file, std::uint64_t offset, void* buffer, std::size_t size) {
  return system::ReadAt(file, offset, buffer, size);
}
inline std::int64_t Write(NativeFile file, const void* buffer, std::size_t size) {
  return system::Write(file, buffer, size);
}
#if !defined(_WIN32)
inline const void* Map(NativeFile file, std::uint64_t offset, std::size_t size) {
  return system::Map(file, offset, size);
}
inline void Unmap(const void* address, std::size_t size) { system::Unmap(address, size); }
#endif

#endif

// The error of the last failed call of this thread (errno, or the Windows
// error code), and setting it, for the fault hooks.
int LastSystemError();
void SetLastSystemError(int error);

}  // namespace vorlane::io
