#include "run/scan_ahead.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "base/open_file_limit.h"

namespace vorlane {
namespace {

// Stretches in flight per thread: small files are scanned in microseconds,
// and a worker that finds the queue empty must be woken again, which costs
// more.
constexpr std::size_t kStretchesPerThread = 32;
// A stretch queued for the workers holds a hit buffer's batches, 64 KiB;
// this many come to 16 MiB, whatever the threads.
constexpr std::size_t kMaxStretchesInFlight = 256;

// Descriptors kept free beside the run's own: the standard streams, and
// what else the program holds (a terminal, a display's connection).
constexpr std::size_t kReservedDescriptors = 16;

// Entries in flight hold their files open, beside the descriptors that the
// run holds (`held`: the result files, the list or the folder) and a
// reserve, so that opening one ahead seldom fails for want of descriptors;
// one that does waits, and is opened again later.
std::size_t EntriesInFlight(std::size_t stretches, std::size_t held) {
  std::size_t depth = stretches;
  if (const std::optional<std::size_t> files = OpenFileLimit()) {
    const std::size_t taken = held + kReservedDescriptors;
    depth = std::min(depth, *files > taken ? *files - taken : 0);
  }
  return std::max<std::size_t>(depth, 1);
}

}  // namespace

struct ScanAhead::Entry {
  Entry(const std::string& entryPath, std::int64_t entryIndex) : path(entryPath), index(entryIndex) {}
  std::string path;
  std::int64_t index;
  SceneryFile file;
  bool waiting = false;   // no descriptor was free to open it; opened again later
  bool deferred = false;  // read when its turn comes
  std::uint64_t size = 0;   // when it was opened, or for a deferred entry when its turn came
  PositionRange dwords;     // of the file as large as it was when opened
  std::uint64_t stretches = 0;
  std::uint64_t queuedStretches = 0;
};

struct ScanAhead::Stretch {
  Stretch(std::shared_ptr<Entry> of, const PositionRange& its) : entry(std::move(of)), dwords(its) {}
  std::shared_ptr<Entry> entry;  // keeps the file open while a worker reads it
  PositionRange dwords;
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
      maxEntries_(EntriesInFlight(maxStretches_, resultFiles_.size() + entries.descriptors())) {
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
      // Nothing is fetched past an entry that waits for a descriptor, so
      // that it gets the first one the entries before it let go of.
      if (newest->waiting) Open(*newest);
      if (newest->waiting) return;
      if (newest->queuedStretches < newest->stretches) {
        if (!Queue(newest)) return;
        continue;
      }
    }
    if (sourceEnded_ || entries_.size() >= maxEntries_) return;
    const std::optional<std::string> path = source_.Next();
    if (!path) {
      // A list that found no descriptor free is read again at the next turn.
      sourceEnded_ = !source_.lackedDescriptor();
      return;
    }
    entries_.push_back(std::make_shared<Entry>(*path, fetched_++));
    Open(*entries_.back());
  }
}

void ScanAhead::Open(Entry& entry) {
  entry.file = source_.Open(entry.path);
  entry.waiting = !entry.file.IsOpen() && LacksDescriptors(entry.file.error());
  if (!targets_ || !entry.file.IsOpen()) return;
  entry.deferred = std::find(resultFiles_.begin(), resultFiles_.end(), entry.file.id()) != resultFiles_.end();
  if (entry.deferred) return;
  entry.size = SizeOf(entry.file.file()).value_or(0);
  entry.dwords = DwordsOf(entry.size);
  const std::uint64_t span = entry.dwords.end == PositionRange::kToTheEnd ? 0 : entry.dwords.end;
  entry.stretches = std::max<std::uint64_t>(1, (span + options_.stretchBytes - 1) / options_.stretchBytes);
}

bool ScanAhead::Queue(const std::shared_ptr<Entry>& entry) {
  const std::uint64_t k = entry->queuedStretches;
  PositionRange dwords = entry->dwords;
  if (entry->stretches > 1) {
    dwords.begin = k * options_.stretchBytes;
    dwords.end = std::min(dwords.begin + options_.stretchBytes, entry->dwords.end);
  }
  std::size_t waiting = 0;
  try {
    const auto stretch = std::make_shared<Stretch>(entry, dwords);
    if (options_.threads > 1) stretch->hits.Prepare();
    stretches_.push_back(stretch);
    if (options_.threads > 1) {
      const std::lock_guard<std::mutex> lock(mutex_);
      try {
        unscanned_.push_back(stretch);
      } catch (const std::bad_alloc&) {
        stretches_.pop_back();
        throw;
      }
      waiting = unscanned_.size();
    }
  } catch (const std::bad_alloc&) {
    if (stretches_.empty()) throw;
    return false;  // written stretches make room for it
  }
  ++entry->queuedStretches;
  if (options_.threads <= 1) return true;
  // The run's own thread takes the oldest stretch itself; workers pay off only
  // once there is another one, so a run of one small file starts none.
  if (waiting >= 2 && !workersStarted_) StartWorkers();
  queued_.notify_one();
  return true;
}

void ScanAhead::AwaitIdleWorkers() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return scanning_ == 0; });
}

ScanAhead::Step ScanAhead::WriteNext(EntryWriter& writer) {
  Fill();
  if (entries_.empty()) {
    if (sourceEnded_) return Step::NoMore;
    // The list found no descriptor free, and no entry of the run holds one
    // now: once the workers let go of the last files, it has every one.
    AwaitIdleWorkers();
    Fill();
    if (entries_.empty()) return sourceEnded_ ? Step::NoMore : Step::NoDescriptor;
  }
  if (entries_.front()->waiting) {
    AwaitIdleWorkers();  // the files before it, which a worker may still hold
    Fill();
    if (entries_.front()->waiting) return Step::NoDescriptor;
  }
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
  const bool open = entry.file.IsOpen();
  // A deferred entry's size is taken now, when every earlier record is in it.
  if (open && targets_ && entry.deferred) entry.size = SizeOf(entry.file.file()).value_or(0);
  writer.Begin({entry.path, entry.index, open ? &entry.file.file() : nullptr, entry.size});
  if (!open) return SearchEnd::Unreadable;
  if (!targets_) return SearchEnd::Complete;
  if (entry.deferred) return scanner_->Scan(entry.file.file(), DwordsOf(entry.size), writer.Hits());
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
                            ? scanner_->Scan(stretch->entry->file.file(), stretch->dwords, sink)
                            : stretch->hits.DrainInto(sink).value_or(SearchEnd::Stopped);
  // The sink learns how far the entry has been searched, whoever searched it.
  if (end == SearchEnd::Complete && stretch->dwords.end != PositionRange::kToTheEnd &&
      !sink.Searched(stretch->dwords.end)) {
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
  // Fewer workers, or none, scan every stretch all the same: the run's own
  // thread scans what no worker takes.
  try {
    workers_.reserve(static_cast<std::size_t>(options_.threads - 1));
    for (int k = 1; k < options_.threads; ++k) {
      // The worker's buffers are made here, so that one that cannot have
      // them is never started.
      auto scanner = std::make_unique<FileScanner>(*targets_, *options_.kernel);
      workers_.emplace_back([this, scanner = std::move(scanner)] { Work(*scanner); });
    }
  } catch (const std::bad_alloc&) {
    // No memory for another worker's buffers.
  } catch (const std::system_error&) {
    // The system has no more threads to give.
  }
}

void ScanAhead::Work(FileScanner& scanner) {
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
      ++scanning_;
    }
    stretch->hits.Finish(scanner.Scan(stretch->entry->file.file(), stretch->dwords, stretch->hits));
    stretch.reset();  // and with it, maybe, the entry's file
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      --scanning_;
    }
    idle_.notify_all();
  }
}

}  // namespace vorlane
