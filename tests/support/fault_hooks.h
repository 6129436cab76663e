// Fault injection: the tests' definitions of the file calls of base/file_calls.h
// for the libraries built with VORLANE_FAULT_SEAM. Every call goes to the
// system unless the armed plan makes it fail. The plan concerns one file, named
// by the path with which the code under test opens it (below a folder, by the
// path below it); its descriptors are told apart by the file's identity, so a
// reused descriptor is no mistake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vorlane::testing {

struct FaultPlan {
  // The file as the code under test names it, or its last names ("a.bgl"
  // is "/tmp/x/a.bgl" too).
  std::string path;

  // The failingOpen-th open of the file (counting from 1) fails with
  // openError, and so do the failingOpens - 1 after it; 0 fails none.
  int failingOpen = 0;
  int failingOpens = 1;
  int openError = 0;

  // Runs just before each open of the file reaches the system, after the
  // code under test has looked at what the path names.
  std::function<void()> beforeOpen;

  // Told the offset of every read of the file.
  std::function<void(std::uint64_t offset)> onRead;

  // Reads end exactly at this offset, and every read from there on fails
  // with a read error.
  std::optional<std::uint64_t> readFailsAt;

  // When reading reaches this offset, change() runs once before the next read
  // (to shrink or grow the file in mid-scan).
  std::optional<std::uint64_t> changeAt;
  std::function<void()> change;

  // Whether the file may be mapped into memory. Mapped bytes are read
  // without a call that the hooks could see, so unless the plan allows it,
  // mapping the file fails, and it is read through the calls above instead.
  bool mapping = false;
  // Runs after each mapping of the file is made, told its offset and size
  // (to shrink the file under it, say).
  std::function<void(std::uint64_t offset, std::size_t size)> onMap;

  // Writes to the file may add this many bytes in all; the write that would
  // go beyond writes only what is left, and every later write fails as on
  // a full disk.
  std::optional<std::uint64_t> writeBudget;
};

// Arms the plan for the object's lifetime; only one plan is armed at a time.
class ScopedFaults {
 public:
  explicit ScopedFaults(FaultPlan plan);
  ~ScopedFaults();
  ScopedFaults(const ScopedFaults&) = delete;
  ScopedFaults& operator=(const ScopedFaults&) = delete;

  // How many times the code under test asked to open the plan's path.
  int opens() const;
};

}  // namespace vorlane::testing
