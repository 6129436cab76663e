// The file calls on POSIX systems.
#include "base/file_calls.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vorlane::io {
namespace {

// Every mode opens with O_NONBLOCK so that a FIFO does not wait for a writer, O_NOCTTY so that a
// terminal does not become the controlling one, and O_CLOEXEC so that child programs do not
// inherit the descriptor.
int FlagsFor(OpenMode mode) {
  constexpr int kAlways = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  switch (mode) {
    case OpenMode::Read: return O_RDONLY | kAlways;
    case OpenMode::ReadOrCreate: return O_RDONLY | O_CREAT | kAlways;
    // O_NOFOLLOW makes the open fail with ELOOP when the last name of the path is a link.
    case OpenMode::Append: return O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | kAlways;
  }
  // Reached only for a value outside the enumerators; it then opens for reading.
  return O_RDONLY | kAlways;
}

}  // namespace

namespace system {

NativeFile Open(std::string_view path, OpenMode mode) { return system::OpenBelow(AT_FDCWD, path, mode); }

NativeFile OpenBelow(NativeFile folder, std::string_view path, OpenMode mode) {
  // A NUL would make the system open a shorter path than the one named.
  if (path.find('\0') != std::string_view::npos) {
    errno = ENOENT;
    return kNoFile;
  }
  const std::string terminated(path);
  int fd;
  do {
    // Retried for as long as a signal interrupts it. The mode 0666 matters only with O_CREAT, and
    // the umask narrows it.
    fd = ::openat(folder, terminated.c_str(), FlagsFor(mode), 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::int64_t ReadAt(NativeFile file, std::uint64_t offset, void* buffer, std::size_t size) {
  ssize_t n;
  do {
    // pread leaves the file offset where it was, so reads at given offsets do not disturb one
    // another.
    n = ::pread(file, buffer, size, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  return n;
}

std::int64_t Write(NativeFile file, const void* buffer, std::size_t size) {
  ssize_t n;
  do {
    // A single write, which may write fewer bytes than asked; the count is returned to the caller.
    n = ::write(file, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

const void* Map(NativeFile file, std::uint64_t offset, std::size_t size) {
  void* const at = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, file, static_cast<off_t>(offset));
  // MAP_FAILED is not null, so it is turned into nullptr for callers.
  return at == MAP_FAILED ? nullptr : at;
}

void Unmap(const void* address, std::size_t size) { ::munmap(const_cast<void*>(address), size); }

}  // namespace system

int LastSystemError() { return errno; }

void SetLastSystemError(int error) { errno = error; }

}  // namespace vorlane::io
