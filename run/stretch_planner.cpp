#include "run/stretch_planner.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "base/open_file_limit.h"

namespace vorlane {
namespace {

// Entries and stretches in flight per thread: small files are searched in
// microseconds, and a worker that finds the queue empty must be woken
// again, which costs more. With one thread, entries are still opened this
// far ahead, so that the system reads them ahead.
constexpr std::size_t kAheadPerThread = 32;
// A stretch queued for the workers holds a hit buffer's batches, 64 KiB;
// this many come to 16 MiB, whatever the threads.
constexpr std::size_t kMaxAhead = 256;

// Descriptors kept free beside the run's own: the standard streams, and
// what else the program holds (a terminal, a display's connection).
constexpr std::size_t kReservedDescriptors = 16;

std::size_t Ahead(int threads) {
  return std::min(kAheadPerThread * static_cast<std::size_t>(std::max(threads, 1)), kMaxAhead);
}

// Entries in flight hold their files open, beside the descriptors that the
// run holds (`held`: the result files, the list or the folder) and a
// reserve, so that opening one ahead seldom fails for want of descriptors;
// one that does waits, and is opened again later.
std::size_t EntriesInFlight(std::size_t ahead, std::size_t held) {
  std::size_t depth = ahead;
  if (const std::optional<std::size_t> files = OpenFileLimit()) {
    const std::size_t taken = held + kReservedDescriptors;
    depth = std::min(depth, *files > taken ? *files - taken : 0);
  }
  return std::max<std::size_t>(depth, 1);
}

}  // namespace

StretchPlanner::StretchPlanner(EntrySource& source, StretchQueue& queue, ScanWorkers& workers,
                               const OpenRules& rules, const TargetSet* targets, const KernelInfo& kernel,
                               const PlannerLimits& limits)
    : source_(source),
      queue_(queue),
      workers_(workers),
      rules_(rules),
      targets_(targets),
      kernel_(kernel),
      limits_(limits),
      // One thread searches every stretch itself, in its turn, and makes none ahead.
      maxStretches_(limits.threads <= 1 || !targets ? 0 : Ahead(limits.threads)),
      maxEntries_(EntriesInFlight(Ahead(limits.threads), limits.heldDescriptors)) {}

void StretchPlanner::Fill() {
  while (PlanNext() || OpenNext() || FetchNext()) {
  }
}

bool StretchPlanner::PlanNext() {
  for (; planned_ < opened_; ++planned_) {
    const std::shared_ptr<AheadEntry>& entry = entries_[planned_];
    if (entry->madeStretches < entry->stretches) return made_ < maxStretches_ && Make(entry);
  }
  return false;
}

bool StretchPlanner::OpenNext() {
  while (opened_ < entries_.size() && entries_[opened_]->opening.load() == Opening::Done) ++opened_;
  if (opened_ == entries_.size()) return false;
  AheadEntry& entry = *entries_[opened_];
  switch (entry.opening.load()) {
    case Opening::Due:
      // A worker opens it, unless none runs.
      if (workers_.running()) return false;
      break;
    case Opening::NoDescriptor:
      // Opened again here at every turn, as files before it may have closed
      // meanwhile; no worker opens anything until it is.
      break;
    case Opening::Underway:
    case Opening::Done: return false;
  }
  return OpenHere(entry) == Opening::Done;
}

bool StretchPlanner::FetchNext() {
  if (sourceEnded_ || entries_.size() >= maxEntries_ || queue_.lacking() > 0) return false;
  const std::optional<std::string> path = source_.Next();
  if (!path) {
    // A list that found no descriptor free is read again at the next turn.
    sourceEnded_ = !source_.lackedDescriptor();
    return false;
  }
  auto entry = std::make_shared<AheadEntry>(*path, fetched_++);
  entries_.push_back(entry);
  if (limits_.threads > 1 && targets_) {
    std::size_t waiting = 0;
    try {
      waiting = queue_.AddOpening(std::move(entry));
    } catch (const std::bad_alloc&) {
      // Opened here when its turn comes.
    }
    StartWorkersOnceDue(waiting);
  }
  return true;
}

Opening StretchPlanner::OpenHere(AheadEntry& entry) {
  if (!queue_.Claim(entry)) return Opening::Done;
  Opening ended = Opening::Done;
  try {
    if (!OpenEntry(entry, rules_)) ended = Opening::NoDescriptor;
  } catch (const std::bad_alloc&) {
    queue_.Opened(entry, Opening::Due);
    throw;
  }
  queue_.Opened(entry, ended);
  return ended;
}

bool StretchPlanner::Make(const std::shared_ptr<AheadEntry>& entry) {
  const std::uint64_t k = entry->madeStretches;
  const PositionRange range = StretchRange(*entry, k, limits_.stretchBytes);
  std::size_t waiting = 0;
  try {
    auto stretch = std::make_shared<Stretch>(entry, range);
    stretch->hits.Prepare();
    entry->made.push_back(stretch);
    try {
      waiting = queue_.AddSearch(std::move(stretch));
    } catch (const std::bad_alloc&) {
      entry->made.pop_back();
      throw;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  ++entry->madeStretches;
  ++made_;
  // The first stretch was asked for when the file was opened.
  if (k > 0) HintWillRead(entry->file.file(), range.begin, range.bytesEnd() - range.begin);
  StartWorkersOnceDue(waiting);
  return true;
}

void StretchPlanner::StartWorkersOnceDue(std::size_t waiting) {
  // The run's own thread takes the oldest job itself; workers pay off only
  // once there is another one, so a run of one small file starts none.
  if (waiting >= 2 && !workers_.started()) workers_.Start(limits_.threads - 1, *targets_, kernel_);
}

bool StretchPlanner::OpenFront() {
  AheadEntry& entry = front();
  if (entry.opening.load() == Opening::Done || OpenHere(entry) == Opening::Done) return true;
  ReleaseAllButFront();
  return OpenHere(entry) == Opening::Done;
}

void StretchPlanner::ReleaseAllButFront() {
  queue_.ForgetOpenings();
  for (std::size_t k = 1; k < entries_.size(); ++k) Drop(*entries_[k]);
  // No worker holds a stretch or opens an entry any more, and none will
  // until an entry is queued again.
  queue_.AwaitIdle();
  for (std::size_t k = 1; k < entries_.size(); ++k) {
    std::shared_ptr<AheadEntry>& entry = entries_[k];
    queue_.Forget(*entry);
    entry = std::make_shared<AheadEntry>(entry->path, entry->index);  // and the old one's file closes
    if (limits_.threads > 1 && targets_) queue_.AddOpening(entry);
  }
  opened_ = std::min<std::size_t>(opened_, 1);
  planned_ = std::min<std::size_t>(planned_, 1);
}

std::shared_ptr<Stretch> StretchPlanner::TakeNext(AheadEntry& entry) {
  if (entry.made.empty()) {
    ++entry.madeStretches;
    return nullptr;
  }
  std::shared_ptr<Stretch> stretch = std::move(entry.made.front());
  entry.made.pop_front();
  --made_;
  return stretch;
}

void StretchPlanner::Drop(AheadEntry& entry) {
  entry.madeStretches = entry.stretches;  // none more
  for (const std::shared_ptr<Stretch>& stretch : entry.made) {
    if (!queue_.Unqueue(*stretch)) stretch->hits.Abandon();
    --made_;
  }
  entry.made.clear();
}

void StretchPlanner::PopFront() {
  entries_.pop_front();
  if (opened_ > 0) --opened_;
  if (planned_ > 0) --planned_;
}

void StretchPlanner::AbandonAll() {
  for (const std::shared_ptr<AheadEntry>& entry : entries_) {
    for (const std::shared_ptr<Stretch>& stretch : entry->made) stretch->hits.Abandon();
    // A stretch holds its entry: kept here, the two would hold each other
    // for ever. A worker still searching one holds it until it is done.
    entry->made.clear();
  }
  made_ = 0;
}

}  // namespace vorlane
