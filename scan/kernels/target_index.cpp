#include "scan/kernels/target_index.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace vorlane {
namespace {

constexpr std::uint64_t kValues = std::uint64_t{1} << 32;
constexpr unsigned kMinKeyShift = 5;

struct KeyedEntry {
  std::uint32_t key;
  std::uint32_t order;  // of the range among all, in the order hits are reported
  CodeRange range;

  auto Order() const { return std::tie(key, order); }
};

// Every key of every range, sorted into the order hits are reported, each
// range once per key.
std::vector<KeyedEntry> KeyedEntries(const std::vector<CodeRange>& ranges, unsigned keyShift,
                                     std::uint64_t keyOffset) {
  std::vector<KeyedEntry> keyed;
  auto addPiece = [&](std::uint64_t first, std::uint64_t last, std::uint32_t order) {
    for (std::uint64_t key = (first + keyOffset) >> keyShift; key <= (last + keyOffset) >> keyShift; ++key) {
      keyed.push_back({static_cast<std::uint32_t>(key), order, ranges[order]});
    }
  };
  for (std::uint32_t order = 0; order < ranges.size(); ++order) {
    const std::uint64_t first = ranges[order].values.low;
    const std::uint64_t last = first + ranges[order].values.span;
    if (last < kValues) {
      addPiece(first, last, order);
    } else {  // split where it wraps
      addPiece(first, kValues - 1, order);
      addPiece(0, last - kValues, order);
    }
  }
  std::sort(keyed.begin(), keyed.end(), [](const KeyedEntry& a, const KeyedEntry& b) { return a.Order() < b.Order(); });
  keyed.erase(std::unique(keyed.begin(), keyed.end(),
                          [](const KeyedEntry& a, const KeyedEntry& b) { return a.Order() == b.Order(); }),
              keyed.end());
  return keyed;
}

}  // namespace

TargetIndex::TargetIndex(const TargetSet& targets) {
  const std::vector<CodeRange> ranges = RangesInOrder(targets);
  std::uint32_t widest = 0;
  for (const CodeRange& range : ranges) widest = std::max(widest, range.values.span);
  keyShift_ = std::max<unsigned>(kMinKeyShift, static_cast<unsigned>(std::bit_width(widest)));

  // Keys centred on a block suit ranges centred on a target; keys aligned
  // with a block, ranges that start at its beginning. Ties go to the centred.
  keyOffset_ = std::uint64_t{1} << (keyShift_ - 1);
  std::vector<KeyedEntry> keyed = KeyedEntries(ranges, keyShift_, keyOffset_);
  std::vector<KeyedEntry> aligned = KeyedEntries(ranges, keyShift_, 0);
  if (aligned.size() < keyed.size()) {
    keyOffset_ = 0;
    keyed = std::move(aligned);
  }

  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(2, 2 * keyed.size()));
  hashShift_ = 32 - static_cast<unsigned>(std::countr_zero(slots));
  slotMask_ = static_cast<std::uint32_t>(slots - 1);
  slots_.assign(slots, Slot{kNoKey, 0, 0});
  for (std::size_t e = 0; e < keyed.size();) {
    const std::uint32_t key = keyed[e].key;
    Slot group{key, static_cast<std::uint32_t>(entries_.size()), 0};
    for (; e < keyed.size() && keyed[e].key == key; ++e) entries_.push_back(keyed[e].range);
    group.end = static_cast<std::uint32_t>(entries_.size());
    std::uint32_t slot = (key * kHashFactor) >> hashShift_;
    while (slots_[slot].key != kNoKey) slot = (slot + 1) & slotMask_;
    slots_[slot] = group;
  }
}

}  // namespace vorlane
