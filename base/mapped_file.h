// Bytes of an open file mapped into memory for reading, so that a search
// reads them where the system's cache holds them instead of copying them
// out first; and the one way to touch them that survives the file
// shrinking. A file that shrinks while it is mapped takes the pages beyond
// its new end away, and touching one of them raises a fault (SIGBUS) that
// would end the process; so would a page that the disk fails to give. Every
// touch of mapped bytes runs under a guard that turns such a fault into a
// result.
//
// Only POSIX systems map files, and define what is declared here; code that
// maps asks kFilesCanBeMapped first. Windows refuses to shrink a file while a
// view of it is mapped, so a scan that mapped one would make another
// program's truncation of it fail for as long as the scan lasts; and a page
// that cannot be read raises an exception there that this compiler gives no
// way to catch within a scope. Files are read there instead.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/file.h"

namespace vorlane {

#if defined(_WIN32)
inline constexpr bool kFilesCanBeMapped = false;
#else
inline constexpr bool kFilesCanBeMapped = true;
#endif

// The offset of a mapping is a multiple of this many bytes: the page size.
std::uint64_t MappingGranularity();

// A stretch of a file's bytes, mapped for reading until the object goes.
class MappedBytes {
 public:
  MappedBytes() = default;
  // Maps `size` bytes of the file from `offset`, a multiple of
  // MappingGranularity(); not mapped when the system refuses (a file that
  // cannot be mapped, no address space left).
  MappedBytes(const File& file, std::uint64_t offset, std::size_t size);
  MappedBytes(MappedBytes&& other) noexcept;
  MappedBytes& operator=(MappedBytes&& other) noexcept;
  MappedBytes(const MappedBytes&) = delete;
  MappedBytes& operator=(const MappedBytes&) = delete;
  ~MappedBytes();

  bool IsMapped() const { return data_ != nullptr; }
  // The byte at the offset given when mapping.
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Runs touch(context), which reads bytes of `bytes` and nothing else that is
// mapped, and throws nothing. True when it ran to its end; false when
// touching a byte faulted because the file no longer holds it or it could
// not be read, which ends touch there: no destructor of what touch holds
// runs, so it may hold nothing that needs one. Only a fault inside `bytes` on the calling thread
// is caught; any other ends the process as it would have.
bool TouchGuarded(const MappedBytes& bytes, void (*touch)(void*), void* context);

template <typename Touch>
bool TouchGuarded(const MappedBytes& bytes, Touch& touch) {
  return TouchGuarded(bytes, [](void* context) { (*static_cast<Touch*>(context))(); }, &touch);
}

}  // namespace vorlane
