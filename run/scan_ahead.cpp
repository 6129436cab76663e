#include "run/scan_ahead.h"

#include <algorithm>
#include <system_error>

#include "base/open_file_limit.h"

namespace vorlane {
namespace {

// Stretches in flight per thread: small files are scanned in microseconds,
// and a worker that finds the queue empty must be woken again, which costs
// more.
constexpr std::size_t kStretchesPerThread = 32;
// A stretch in flight may hold a hit buffer's worth of hits, about 48 KiB;
// this many come to about 12 MiB, whatever the threads.
constexpr std::size_t kMaxStretchesInFlight = 256;

// Entries in flight hold their files open; a quarter of the process's
// descriptors may go to them, so that opening one ahead never fails for want
// of descriptors and turns an existing file into a missing one.
std::size_t EntriesInFlight(std::size_t stretches) {
  std::size_t depth = stretches;
  if (const std::optional<std::size_t> files = OpenFileLimit()) depth = std::min(depth, *files / 4);
  return std::max<std::size_t>(depth, 1);
}

}  // namespace

struct ScanAhead::Entry {
  Entry(const std::string& entryPath, std::int64_t entryIndex, SceneryFile entryFile)
      : path(entryPath), index(entryIndex), file(std::move(entryFile)) {}
  std::string path;
  std::int64_t index;
  SceneryFile file;
  bool deferred = false;  // read when its turn comes
  PositionRange windows;    // of the file as large as it was when opened
  std::uint64_t stretches = 0;
  std::uint64_t queuedStretches = 0;
};

struct ScanAhead::Stretch {
  Stretch(std::shared_ptr<Entry> of, const PositionRange& its) : entry(std::move(of)), windows(its) {}
  std::shared_ptr<Entry> entry;  // keeps the file open while a worker reads it
  PositionRange windows;
  HitBuffer hits;
};

ScanAhead::ScanAhead(EntrySource& entries, const TargetSet* targets, std::vector<FileId> resultFiles,
                     const ScanAheadOptions& options)
    : source_(entries),
      targets_(targets),
      resultFiles_(std::move(resultFiles)),
      options_(options),
      maxStretches_(options.threads <= 1
                        ? 1
                        : std::min(kStretchesPerThread * static_cast<std::size_t>(options.threads),
                                   kMaxStretchesInFlight)),
      maxEntries_(EntriesInFlight(maxStretches_)) {
  if (targets_) scanner_ = std::make_unique<FileScanner>(*targets_, *options_.kernel);
}

ScanAhead::~ScanAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    unscanned_.clear();
  }
  queued_.notify_all();
  // A worker may be waiting for room in the buffer of a stretch nobody will write.
  for (const std::shared_ptr<Stretch>& stretch : stretches_) stretch->hits.Abandon();
  for (std::thread& worker : workers_) worker.join();
}

void ScanAhead::Fill() {
  while (stretches_.size() < maxStretches_) {
    if (!entries_.empty()) {
      const std::shared_ptr<Entry>& newest = entries_.back();
      if (newest->queuedStretches < newest->stretches) {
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
    auto entry = std::make_shared<Entry>(*path, fetched_++, source_.Open(*path));
    if (targets_ && entry->file.IsOpen()) {
      entry->deferred = std::find(resultFiles_.begin(), resultFiles_.end(), entry->file.id()) != resultFiles_.end();
      if (!entry->deferred) {
        entry->windows = WindowsOf(SizeOf(entry->file.file()).value_or(0));
        const std::uint64_t span = entry->windows.end == PositionRange::kToTheEnd ? 0 : entry->windows.end;
        entry->stretches = std::max<std::uint64_t>(1, (span + options_.stretchBytes - 1) / options_.stretchBytes);
      }
    }
    entries_.push_back(std::move(entry));
  }
}

void ScanAhead::Queue(const std::shared_ptr<Entry>& entry) {
  const std::uint64_t k = entry->queuedStretches++;
  PositionRange windows = entry->windows;
  if (entry->stretches > 1) {
    windows.begin = k * options_.stretchBytes;
    windows.end = std::min(windows.begin + options_.stretchBytes, entry->windows.end);
  }
  stretches_.push_back(std::make_shared<Stretch>(entry, windows));
  if (options_.threads <= 1) return;
  std::size_t waiting;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    unscanned_.push_back(stretches_.back());
    waiting = unscanned_.size();
  }
  // The run's own thread takes the oldest stretch itself; workers pay off only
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
    return scanner_->Scan(file, WindowsOf(SizeOf(file).value_or(0)), writer.Hits());
  }
  SearchEnd end = SearchEnd::Complete;
  for (std::uint64_t k = 0; k < entry.stretches && end == SearchEnd::Complete; ++k) {
    end = WriteOldestStretch(writer.Hits());
    Fill();  // keeps the workers busy while a large file is written
  }
  DropStretchesOf(entry);
  return end;
}

SearchEnd ScanAhead::WriteOldestStretch(HitSink& sink) {
  if (stretches_.empty()) Fill();
  const std::shared_ptr<Stretch> stretch = stretches_.front();
  stretches_.pop_front();
  const SearchEnd end = options_.threads <= 1 || Unqueue(*stretch)
                            ? scanner_->Scan(stretch->entry->file.file(), stretch->windows, sink)
                            : stretch->hits.DrainInto(sink).value_or(SearchEnd::Stopped);
  // The sink learns how far the entry has been searched, whoever searched it.
  if (end == SearchEnd::Complete && stretch->windows.end != PositionRange::kToTheEnd &&
      !sink.Searched(stretch->windows.end)) {
    return SearchEnd::Stopped;
  }
  return end;
}

bool ScanAhead::Unqueue(const Stretch& stretch) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Stretches are queued and written in order, so a stretch still queued
  // when its turn comes is the oldest in the queue.
  if (unscanned_.empty() || unscanned_.front().get() != &stretch) return false;
  unscanned_.pop_front();
  return true;
}

void ScanAhead::DropStretchesOf(Entry& entry) {
  entry.queuedStretches = entry.stretches;  // none more
  while (!stretches_.empty() && stretches_.front()->entry.get() == &entry) {
    const std::shared_ptr<Stretch> stretch = stretches_.front();
    stretches_.pop_front();
    if (!Unqueue(*stretch)) stretch->hits.Abandon();
  }
}

void ScanAhead::StartWorkers() {
  workersStarted_ = true;
  workers_.reserve(static_cast<std::size_t>(options_.threads - 1));
  for (int k = 1; k < options_.threads; ++k) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // the system has no more threads to give; fewer scan every stretch all the same
    }
  }
}

void ScanAhead::Work() {
  FileScanner scanner(*targets_, *options_.kernel);
  for (;;) {
    std::shared_ptr<Stretch> stretch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !unscanned_.empty(); });
      if (stopping_) return;
      // The newest first: the run's own thread scans from the oldest end, so
      // the two meet only when the run catches up with the workers.
      stretch = unscanned_.back();
      unscanned_.pop_back();
    }
    stretch->hits.Finish(scanner.Scan(stretch->entry->file.file(), stretch->windows, stretch->hits));
  }
}

}  // namespace vorlane
