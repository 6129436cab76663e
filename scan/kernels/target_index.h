// The exact test of one dword against every range of a set, at the cost of
// one hash lookup instead of a loop over the codes: what every kernel runs
// on the dwords that its filter lets through.
//
// A dword value v has the key (v + o) >> g, where 2^g is the smallest power
// of two above the widest range's span, and at least 32, and o is 0 or
// 2^(g-1), whichever gives the ranges fewer keys: a range then has at most
// two keys (a few more where it wraps around 2^32), and one where it lies
// within one aligned block of 2^g values (an ident's 32 type tags, an
// airport's 2,048 regions) or around the middle of one (ident × 32 within a
// tolerance below 16). A small table from key to the ranges that have it
// holds every range that v can lie in.
#pragma once

#include <cstdint>
#include <vector>

#include "scan/kernels/hit.h"
#include "scan/kernels/dword_ranges.h"
#include "scan/kernels/targets.h"

namespace vorlane {

class TargetIndex {
 public:
  explicit TargetIndex(const TargetSet& targets);

  // Hands sink every hit of the dword value at position: the codes in the
  // set's order, each code's ranges in their order. False as soon as the
  // sink asks to stop.
  bool Report(std::uint32_t value, std::uint64_t position, HitSink& sink) const {
    const auto key = static_cast<std::uint32_t>((value + keyOffset_) >> keyShift_);
    for (std::uint32_t slot = (key * kHashFactor) >> hashShift_;; slot = (slot + 1) & slotMask_) {
      const Slot& found = slots_[slot];
      if (found.key == key) return ReportEntries(found, value, position, sink);
      if (found.key == kNoKey) return true;
    }
  }

 private:
  // The entries [begin, end) share the key; kNoKey marks an empty slot.
  struct Slot {
    std::uint32_t key;
    std::uint32_t begin;
    std::uint32_t end;
  };
  static constexpr std::uint32_t kNoKey = 0xFFFFFFFF;  // keys stay below 2^28
  static constexpr std::uint32_t kHashFactor = 0x9E3779B1;

  bool ReportEntries(const Slot& slot, std::uint32_t value, std::uint64_t position, HitSink& sink) const {
    for (std::uint32_t e = slot.begin; e < slot.end; ++e) {
      const CodeRange& entry = entries_[e];
      if (InRange(value, entry.values) && !sink.Take({position, entry.code, entry.kind, value})) return false;
    }
    return true;
  }

  std::uint64_t keyOffset_;
  unsigned keyShift_;
  unsigned hashShift_;
  std::uint32_t slotMask_;
  std::vector<Slot> slots_;      // open addressing, linear probing, at most half full
  std::vector<CodeRange> entries_;  // grouped by key, each group in the order hits are reported
};

}  // namespace vorlane
