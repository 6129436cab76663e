// The search of blocks of dwords for a set of codes with one kernel: built
// once per scanning thread from the codes' ranges, then run on every block of
// every file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scan/kernels/hit.h"
#include "scan/kernels/kernel_choice.h"
#include "scan/kernels/search_plan.h"
#include "scan/kernels/targets.h"

namespace vorlane {

class DwordSearch {
 public:
  explicit DwordSearch(const TargetSet& targets, const KernelInfo& kernel = DefaultKernel());

  // data holds dwords + 3 readable bytes: dword i is the little-endian
  // 32-bit value of data[i .. i+3]. Hands sink a hit for every range of a
  // code that a dword lies in, with position base + i, in ascending order of
  // position; at one position the codes in the set's order, and for each code
  // its ranges in their order. Returns false as soon as sink.Take returns
  // false, after which it reports nothing.
  bool Search(const std::uint8_t* data, std::size_t dwords, std::uint64_t base, HitSink& sink) {
    return search_(plan_, data, dwords, base, sink);
  }

 private:
  SearchKernel search_;
  SearchPlan plan_;
};

}  // namespace vorlane
