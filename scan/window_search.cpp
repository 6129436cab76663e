#include "scan/window_search.h"

#include <algorithm>

#include "scan/kernels/exact_windows.h"

namespace vorlane {

WindowSearch::WindowSearch(const TargetSet& targets, const KernelInfo& kernel)
    : targets_(targets), kernel_(kernel.kernel), candidates_(new std::uint32_t[kMaxKernelWindows]) {}

bool WindowSearch::Search(const std::uint8_t* data, std::size_t windows, std::uint64_t base, HitSink& sink) {
  for (std::size_t start = 0; start < windows; start += kMaxKernelWindows) {
    const std::size_t chunk = std::min(kMaxKernelWindows, windows - start);
    hits_.clear();
    for (std::uint32_t code = 0; code < targets_.codes.size(); ++code) {
      const CodeTargets& c = targets_.codes[code];
      const MatchTargets one{c.shifted, c.plain, targets_.tolerance};
      const std::size_t found = kernel_(data + start, chunk, one, candidates_.get());
      for (std::size_t k = 0; k < found; ++k) {
        const std::size_t offset = start + candidates_[k];
        const std::uint32_t value = LoadWindow(data + offset);
        if (WithinTolerance(value, c.shifted, targets_.tolerance)) hits_.push_back({base + offset, code, HitKind::Code});
        if (WithinTolerance(value, c.plain, targets_.tolerance)) hits_.push_back({base + offset, code, HitKind::Ils});
      }
    }
    // Each code's hits come in order; across codes they are merged by position.
    std::stable_sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) {
      return a.position < b.position || (a.position == b.position && a.code < b.code);
    });
    for (const Hit& hit : hits_) {
      if (!sink.Take(hit)) return false;
    }
  }
  return true;
}

}  // namespace vorlane
