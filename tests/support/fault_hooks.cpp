#include "tests/support/fault_hooks.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "base/file.h"
#include "base/file_calls.h"
#include "tests/support/system_errors.h"

namespace vorlane {
namespace {

using FileKey = std::pair<std::uint64_t, std::uint64_t>;

struct ArmedPlan {
  testing::FaultPlan plan;
  int opens = 0;
  std::set<FileKey> files;  // what the plan's path opened
  bool changed = false;
  std::uint64_t written = 0;
};

// The run scans files on worker threads. The hooks hold this lock only while
// they look at or change the plan, never across a system call, so that tests
// run on several threads do not have their calls put in order by it.
std::mutex& PlanMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<ArmedPlan>& Armed() {
  static std::optional<ArmedPlan> armed;
  return armed;
}

std::atomic<bool>& AnyPlanArmed() {
  static std::atomic<bool> armed{false};
  return armed;
}

std::optional<FileKey> KeyOf(NativeFile native) {
  const std::optional<FileId> id = IdOf(native);
  if (!id) return std::nullopt;
  return FileKey{id->volume, id->index};
}

// The armed plan when it concerns the open file, else null; the caller
// holds the lock.
ArmedPlan* PlanFor(const std::optional<FileKey>& file) {
  std::optional<ArmedPlan>& armed = Armed();
  return armed && file && armed->files.count(*file) ? &*armed : nullptr;
}

// Whether an open of path opens the plan's file: the plan names it as the
// code under test does, or as the last names of the path it opens (a run
// opens a list's entries from the list's folder).
bool Names(const std::string& planned, std::string_view path) {
  if (path == planned) return true;
  return path.size() > planned.size() && path.ends_with(planned) &&
         (path[path.size() - planned.size() - 1] == '/' || path[path.size() - planned.size() - 1] == '\\');
}

// An open of the path by the system's call `open`, unless the plan makes it
// fail.
template <typename SystemOpen>
NativeFile PlannedOpen(std::string_view path, SystemOpen open) {
  if (!AnyPlanArmed()) return open();
  bool planned = false;
  std::function<void()> beforeOpen;
  {
    const std::lock_guard<std::mutex> lock(PlanMutex());
    std::optional<ArmedPlan>& armed = Armed();
    if (armed && Names(armed->plan.path, path)) {
      planned = true;
      const int open = ++armed->opens;
      const testing::FaultPlan& plan = armed->plan;
      if (plan.failingOpen > 0 && open >= plan.failingOpen && open - plan.failingOpen < plan.failingOpens) {
        io::SetLastSystemError(armed->plan.openError);
        return kNoFile;
      }
      beforeOpen = armed->plan.beforeOpen;
    }
  }
  if (beforeOpen) beforeOpen();
  const NativeFile file = open();
  if (!planned || file == kNoFile) return file;
  const std::optional<FileKey> key = KeyOf(file);
  const std::lock_guard<std::mutex> lock(PlanMutex());
  if (key && Armed()) Armed()->files.insert(*key);
  return file;
}

}  // namespace

namespace io {

NativeFile Open(std::string_view path, OpenMode mode) {
  return PlannedOpen(path, [&] { return system::Open(path, mode); });
}

#if !defined(_WIN32)
NativeFile OpenBelow(NativeFile folder, std::string_view path, OpenMode mode) {
  return PlannedOpen(path, [&] { return system::OpenBelow(folder, path, mode); });
}
#endif

std::int64_t ReadAt(NativeFile file, std::uint64_t offset, void* buffer, std::size_t size) {
  if (!AnyPlanArmed()) return system::ReadAt(file, offset, buffer, size);
  const std::optional<FileKey> key = KeyOf(file);
  std::function<void(std::uint64_t)> onRead;
  {
    const std::lock_guard<std::mutex> lock(PlanMutex());
    ArmedPlan* armed = PlanFor(key);
    if (armed) {
      const testing::FaultPlan& plan = armed->plan;
      onRead = plan.onRead;
      if (plan.changeAt && !armed->changed) {
        if (offset >= *plan.changeAt) {
          armed->changed = true;
          plan.change();
        } else {
          size = static_cast<std::size_t>(std::min<std::uint64_t>(size, *plan.changeAt - offset));
        }
      }
      if (plan.readFailsAt) {
        if (offset >= *plan.readFailsAt) {
          SetLastSystemError(testing::kReadError);
          return -1;
        }
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, *plan.readFailsAt - offset));
      }
    }
  }
  if (onRead) onRead(offset);
  return system::ReadAt(file, offset, buffer, size);
}

std::int64_t Write(NativeFile file, const void* buffer, std::size_t size) {
  if (!AnyPlanArmed()) return system::Write(file, buffer, size);
  const std::optional<FileKey> key = KeyOf(file);
  bool budgeted = false;
  {
    const std::lock_guard<std::mutex> lock(PlanMutex());
    ArmedPlan* armed = PlanFor(key);
    if (armed && armed->plan.writeBudget) {
      budgeted = true;
      const std::uint64_t left = *armed->plan.writeBudget - armed->written;
      if (left == 0) {
        SetLastSystemError(testing::kNoSpaceError);
        return -1;
      }
      size = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
    }
  }
  const std::int64_t n = system::Write(file, buffer, size);
  if (!budgeted || n <= 0) return n;
  // Only the run's own thread writes, so the budget cannot be spent twice
  // between the lock above and this one.
  const std::lock_guard<std::mutex> lock(PlanMutex());
  if (Armed()) Armed()->written += static_cast<std::uint64_t>(n);
  return n;
}

#if !defined(_WIN32)
const void* Map(NativeFile file, std::uint64_t offset, std::size_t size) {
  if (!AnyPlanArmed()) return system::Map(file, offset, size);
  const std::optional<FileKey> key = KeyOf(file);
  std::function<void(std::uint64_t, std::size_t)> onMap;
  {
    const std::lock_guard<std::mutex> lock(PlanMutex());
    if (const ArmedPlan* armed = PlanFor(key)) {
      if (!armed->plan.mapping) {
        SetLastSystemError(ENODEV);
        return nullptr;
      }
      onMap = armed->plan.onMap;
    }
  }
  const void* const mapped = system::Map(file, offset, size);
  if (mapped != nullptr && onMap) onMap(offset, size);
  return mapped;
}

void Unmap(const void* address, std::size_t size) { system::Unmap(address, size); }
#endif

}  // namespace io

namespace testing {

ScopedFaults::ScopedFaults(FaultPlan plan) {
  const std::lock_guard<std::mutex> lock(PlanMutex());
  Armed().emplace();
  Armed()->plan = std::move(plan);
  AnyPlanArmed() = true;
}

int ScopedFaults::opens() const {
  const std::lock_guard<std::mutex> lock(PlanMutex());
  return Armed() ? Armed()->opens : 0;
}

ScopedFaults::~ScopedFaults() {
  const std::lock_guard<std::mutex> lock(PlanMutex());
  AnyPlanArmed() = false;
  Armed().reset();
}

}  // namespace testing
}  // namespace vorlane
