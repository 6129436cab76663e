#include "run/scan_ahead.h"

#include <algorithm>

namespace vorlane {
namespace {

// The bytes of files that the run's threads hold mapped at once, in all:
// mapped pages count in the process's resident memory. A few threads map
// whole stretches; many share this in smaller windows, which cost more to
// map and let go of.
constexpr std::uint64_t kMappedAtOnce = std::uint64_t{32} << 20;
constexpr std::uint64_t kSmallestMapWindow = std::uint64_t{256} << 10;

std::uint64_t MapWindow(int threads) {
  const std::uint64_t share = kMappedAtOnce / static_cast<std::uint64_t>(std::max(threads, 1));
  return std::clamp(share - share % kSmallestMapWindow, kSmallestMapWindow, FileScanner::kDefaultMapWindow);
}

}  // namespace

ScanAhead::ScanAhead(EntrySource& entries, const TargetSet* targets, std::vector<FileId> resultFiles,
                     const ScanAheadOptions& options)
    : targets_(targets),
      resultFiles_(std::move(resultFiles)),
      options_(options),
      rules_{entries, resultFiles_, targets != nullptr, options.stretchBytes, options.mapBytes},
      scanner_(targets ? std::make_unique<FileScanner>(*targets, *options.kernel, MapWindow(options.threads))
                       : nullptr),
      workers_(queue_, rules_, MapWindow(options.threads)),
      planner_(entries, queue_, workers_, rules_, targets, *options.kernel,
               {options.threads, options.stretchBytes, resultFiles_.size() + entries.descriptors()}) {}

ScanAhead::~ScanAhead() {
  queue_.Stop();
  // A worker may be waiting for room in the buffer of a stretch nobody will write.
  planner_.AbandonAll();
}

ScanAhead::Step ScanAhead::WriteNext(EntryWriter& writer) {
  planner_.Fill();
  if (planner_.empty()) {
    if (planner_.sourceEnded()) return Step::NoMore;
    // The list found no descriptor free, and no entry of the run holds one
    // now: once the workers let go of the last files, it has every one.
    queue_.AwaitIdle();
    planner_.Fill();
    if (planner_.empty()) return planner_.sourceEnded() ? Step::NoMore : Step::NoDescriptor;
  }
  if (!planner_.OpenFront()) return Step::NoDescriptor;
  const SearchEnd end = WriteEntry(planner_.front(), writer);
  planner_.PopFront();
  if (end == SearchEnd::Stopped) return Step::Refused;
  if (end == SearchEnd::Unreadable) return writer.Missing() ? Step::Written : Step::Refused;
  return Step::Written;
}

SearchEnd ScanAhead::WriteEntry(AheadEntry& entry, EntryWriter& writer) {
  const bool open = entry.file.IsOpen();
  // A deferred entry's size is taken now, when every earlier record is in it.
  if (open && targets_ && entry.deferred) entry.size = SizeOf(entry.file.file()).value_or(0);
  writer.Begin({entry.path, entry.index, open ? &entry.file.file() : nullptr, entry.size});
  if (!open) return SearchEnd::Unreadable;
  if (!targets_) return SearchEnd::Complete;
  if (entry.deferred) return scanner_->Scan(entry.file.file(), DwordsOf(entry.size), writer.Hits());
  SearchEnd end = SearchEnd::Complete;
  for (std::uint64_t k = 0; k < entry.stretches && end == SearchEnd::Complete; ++k) {
    end = WriteStretch(entry, k, writer.Hits());
    planner_.Fill();  // keeps the workers busy while a large file is written
  }
  planner_.Drop(entry);
  return end;
}

SearchEnd ScanAhead::WriteStretch(AheadEntry& entry, std::uint64_t k, HitSink& sink) {
  const std::shared_ptr<Stretch> stretch = planner_.TakeNext(entry);
  const PositionRange range = stretch ? stretch->dwords : StretchRange(entry, k, options_.stretchBytes);
  SearchEnd end = SearchEnd::Complete;
  if (stretch && !queue_.Unqueue(*stretch)) {
    try {
      end = stretch->hits.DrainInto(sink).value_or(SearchEnd::Stopped);
    } catch (...) {
      // A writer that throws (no memory for a record) writes nothing more:
      // the worker must not wait for room in the buffer.
      stretch->hits.Abandon();
      throw;
    }
  } else {
    // A stretch that was never made is asked for no sooner than now: its
    // next one is asked for ahead.
    if (!stretch && k + 1 < entry.stretches) {
      const PositionRange next = StretchRange(entry, k + 1, options_.stretchBytes);
      HintWillRead(entry.file.file(), next.begin, next.bytesEnd() - next.begin);
    }
    end = SearchStretch(*scanner_, entry, range, sink);
  }
  // The sink learns how far the entry has been searched, whoever searched it.
  if (end == SearchEnd::Complete && range.end != PositionRange::kToTheEnd && !sink.Searched(range.end)) {
    return SearchEnd::Stopped;
  }
  return end;
}

}  // namespace vorlane
