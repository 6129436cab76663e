#include "run/scan_ahead.h"

#include <algorithm>
#include <system_error>

#include "base/open_file_limit.h"

namespace vorlane {
namespace {

// Tasks in flight per thread: small files are scanned in microseconds, and a
// worker that finds the queue empty must be woken again, which costs more.
constexpr std::size_t kTasksPerThread = 32;
// A task in flight may hold a hit buffer's worth of hits, about 48 KiB; this
// many come to about 12 MiB, whatever the threads.
constexpr std::size_t kMaxTasksInFlight = 256;

// Entries in flight hold their files open; a quarter of the process's
// descriptors may go to them, so that opening one ahead never fails for want
// of descriptors and turns an existing file into a missing one.
std::size_t EntriesInFlight(std::size_t tasks) {
  std::size_t depth = tasks;
  if (const std::optional<std::size_t> files = OpenFileLimit()) depth = std::min(depth, *files / 4);
  return std::max<std::size_t>(depth, 1);
}

}  // namespace

struct ScanAhead::Entry {
  Entry(const std::string& entryPath, std::int64_t entryIndex) : path(entryPath), index(entryIndex), file(path) {}
  std::string path;
  std::int64_t index;
  SceneryFile file;
  bool deferred = false;  // read when its turn comes
  PositionRange dwords;    // of the file as large as it was when opened
  std::uint64_t ranges = 0;
  std::uint64_t queuedRanges = 0;
};

struct ScanAhead::Task {
  Task(std::shared_ptr<Entry> of, const PositionRange& dwords) : entry(std::move(of)), range(dwords) {}
  std::shared_ptr<Entry> entry;  // keeps the file open while a worker reads it
  PositionRange range;
  HitBuffer hits;
};

ScanAhead::ScanAhead(EntrySource& entries, const TargetSet* targets, std::vector<FileId> resultFiles,
                     const ScanAheadOptions& options)
    : source_(entries),
      targets_(targets),
      resultFiles_(std::move(resultFiles)),
      options_(options),
      maxTasks_(options.threads <= 1 ? 1 : std::min(kTasksPerThread * static_cast<std::size_t>(options.threads),
                                                    kMaxTasksInFlight)),
      maxEntries_(EntriesInFlight(maxTasks_)) {
  if (targets_) scanner_ = std::make_unique<FileScanner>(*targets_, *options_.kernel);
}

ScanAhead::~ScanAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    unscanned_.clear();
  }
  queued_.notify_all();
  // A worker may be waiting for room in the buffer of a task nobody will write.
  for (const std::shared_ptr<Task>& task : tasks_) task->hits.Abandon();
  for (std::thread& worker : workers_) worker.join();
}

void ScanAhead::Fill() {
  while (tasks_.size() < maxTasks_) {
    if (!entries_.empty()) {
      const std::shared_ptr<Entry>& newest = entries_.back();
      if (newest->queuedRanges < newest->ranges) {
        Queue(newest);
        continue;
      }
    }
    if (sourceEnded_ || entries_.size() >= maxEntries_) return;
    const std::optional<std::string> path = source_.Next();
    if (!path) {
      sourceEnded_ = true;
      return;
    }
    auto entry = std::make_shared<Entry>(*path, fetched_++);
    if (targets_ && entry->file.IsOpen()) {
      entry->deferred = std::find(resultFiles_.begin(), resultFiles_.end(), entry->file.id()) != resultFiles_.end();
      if (!entry->deferred) {
        entry->dwords = DwordsOf(SizeOf(entry->file.file()).value_or(0));
        const std::uint64_t span = entry->dwords.end == PositionRange::kToTheEnd ? 0 : entry->dwords.end;
        entry->ranges = std::max<std::uint64_t>(1, (span + options_.rangeBytes - 1) / options_.rangeBytes);
      }
    }
    entries_.push_back(std::move(entry));
  }
}

void ScanAhead::Queue(const std::shared_ptr<Entry>& entry) {
  const std::uint64_t k = entry->queuedRanges++;
  PositionRange range = entry->dwords;
  if (entry->ranges > 1) {
    range.begin = k * options_.rangeBytes;
    range.end = std::min(range.begin + options_.rangeBytes, entry->dwords.end);
  }
  tasks_.push_back(std::make_shared<Task>(entry, range));
  if (options_.threads <= 1) return;
  std::size_t waiting;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    unscanned_.push_back(tasks_.back());
    waiting = unscanned_.size();
  }
  // The run's own thread takes the oldest task itself; workers pay off only
  // once there is another one, so a run of one small file starts none.
  if (waiting >= 2 && !workersStarted_) StartWorkers();
  queued_.notify_one();
}

ScanAhead::Step ScanAhead::WriteNext(EntryWriter& writer) {
  Fill();
  if (entries_.empty()) return Step::NoMore;
  // The entry stays the newest while it is written, if it is, so that Fill
  // goes on queueing its stretches.
  const std::shared_ptr<Entry> entry = entries_.front();
  const SearchEnd end = WriteEntry(*entry, writer);
  entries_.pop_front();
  if (end == SearchEnd::Stopped) return Step::Refused;
  if (end == SearchEnd::Unreadable) return writer.Missing() ? Step::Written : Step::Refused;
  return Step::Written;
}

SearchEnd ScanAhead::WriteEntry(Entry& entry, EntryWriter& writer) {
  writer.Begin(entry.path, entry.index);
  if (!entry.file.IsOpen()) return SearchEnd::Unreadable;
  if (!targets_) return SearchEnd::Complete;
  if (entry.deferred) {
    // Its size is taken now, when every earlier record is in it.
    const File& file = entry.file.file();
    return scanner_->Scan(file, DwordsOf(SizeOf(file).value_or(0)), writer.Hits());
  }
  SearchEnd end = SearchEnd::Complete;
  for (std::uint64_t k = 0; k < entry.ranges && end == SearchEnd::Complete; ++k) {
    end = WriteOldestTask(writer.Hits());
    Fill();  // keeps the workers busy while a large file is written
  }
  DropTasksOf(entry);
  return end;
}

SearchEnd ScanAhead::WriteOldestTask(HitSink& sink) {
  if (tasks_.empty()) Fill();
  const std::shared_ptr<Task> task = tasks_.front();
  tasks_.pop_front();
  const SearchEnd end = options_.threads <= 1 || Unqueue(*task)
                            ? scanner_->Scan(task->entry->file.file(), task->range, sink)
                            : task->hits.DrainInto(sink).value_or(SearchEnd::Stopped);
  // The sink learns how far the entry has been searched, whoever searched it.
  if (end == SearchEnd::Complete && task->range.end != PositionRange::kToTheEnd && !sink.Searched(task->range.end)) {
    return SearchEnd::Stopped;
  }
  return end;
}

bool ScanAhead::Unqueue(const Task& task) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Tasks are queued and written in order, so a task still queued when its
  // turn comes is the oldest in the queue.
  if (unscanned_.empty() || unscanned_.front().get() != &task) return false;
  unscanned_.pop_front();
  return true;
}

void ScanAhead::DropTasksOf(Entry& entry) {
  entry.queuedRanges = entry.ranges;  // none more
  while (!tasks_.empty() && tasks_.front()->entry.get() == &entry) {
    const std::shared_ptr<Task> task = tasks_.front();
    tasks_.pop_front();
    if (!Unqueue(*task)) task->hits.Abandon();
  }
}

void ScanAhead::StartWorkers() {
  workersStarted_ = true;
  workers_.reserve(static_cast<std::size_t>(options_.threads - 1));
  for (int k = 1; k < options_.threads; ++k) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // the system has no more threads to give; fewer scan every task all the same
    }
  }
}

void ScanAhead::Work() {
  FileScanner scanner(*targets_, *options_.kernel);
  for (;;) {
    std::shared_ptr<Task> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !unscanned_.empty(); });
      if (stopping_) return;
      // The newest first: the run's own thread scans from the oldest end, so
      // the two meet only when the run catches up with the workers.
      task = unscanned_.back();
      unscanned_.pop_back();
    }
    task->hits.Finish(scanner.Scan(task->entry->file.file(), task->range, task->hits));
  }
}

}  // namespace vorlane
