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
  std::uint32_t code;
  HitKind kind;
  std::uint32_t target;

  auto Order() const { return std::tie(key, code, kind); }
};

}  // namespace

TargetIndex::TargetIndex(const TargetSet& targets) : tolerance_(targets.tolerance) {
  const std::uint64_t width = 2 * std::uint64_t{tolerance_};
  keyShift_ = std::max<unsigned>(kMinKeyShift, static_cast<unsigned>(std::bit_width(width)));
  keyOffset_ = std::uint64_t{1} << (keyShift_ - 1);

  // Every key that a value within the tolerance of a target can have: the
  // range target - tolerance .. target + tolerance, split where it wraps.
  std::vector<KeyedEntry> keyed;
  auto addRange = [&](std::uint64_t low, std::uint64_t high, std::uint32_t code, HitKind kind, std::uint32_t target) {
    for (std::uint64_t key = (low + keyOffset_) >> keyShift_; key <= (high + keyOffset_) >> keyShift_; ++key) {
      keyed.push_back({static_cast<std::uint32_t>(key), code, kind, target});
    }
  };
  for (std::uint32_t code = 0; code < targets.codes.size(); ++code) {
    const CodeTargets& codeTargets = targets.codes[code];
    for (const auto& [kind, target] :
         {std::pair{HitKind::Code, codeTargets.shifted}, std::pair{HitKind::Ils, codeTargets.plain}}) {
      const std::int64_t low = std::int64_t{target} - tolerance_;
      const std::int64_t high = std::int64_t{target} + tolerance_;
      if (low < 0) {
        addRange(0, static_cast<std::uint64_t>(high), code, kind, target);
        addRange(static_cast<std::uint64_t>(low + kValues), kValues - 1, code, kind, target);
      } else if (static_cast<std::uint64_t>(high) >= kValues) {
        addRange(static_cast<std::uint64_t>(low), kValues - 1, code, kind, target);
        addRange(0, static_cast<std::uint64_t>(high) - kValues, code, kind, target);
      } else {
        addRange(static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(high), code, kind, target);
      }
    }
  }
  std::sort(keyed.begin(), keyed.end(), [](const KeyedEntry& a, const KeyedEntry& b) { return a.Order() < b.Order(); });
  keyed.erase(std::unique(keyed.begin(), keyed.end(),
                          [](const KeyedEntry& a, const KeyedEntry& b) { return a.Order() == b.Order(); }),
              keyed.end());

  const std::size_t slots = std::bit_ceil(std::max<std::size_t>(2, 2 * keyed.size()));
  hashShift_ = 32 - static_cast<unsigned>(std::countr_zero(slots));
  slotMask_ = static_cast<std::uint32_t>(slots - 1);
  slots_.assign(slots, Slot{kNoKey, 0, 0});
  for (std::size_t e = 0; e < keyed.size();) {
    const std::uint32_t key = keyed[e].key;
    Slot group{key, static_cast<std::uint32_t>(entries_.size()), 0};
    for (; e < keyed.size() && keyed[e].key == key; ++e) {
      entries_.push_back({keyed[e].target, keyed[e].code, keyed[e].kind});
    }
    group.end = static_cast<std::uint32_t>(entries_.size());
    std::uint32_t slot = (key * kHashFactor) >> hashShift_;
    while (slots_[slot].key != kNoKey) slot = (slot + 1) & slotMask_;
    slots_[slot] = group;
  }
}

}  // namespace vorlane
