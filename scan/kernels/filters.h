// The filters that the vector kernels run on every step of dwords, written
// once for all instruction sets. Each kernel describes its vectors as a type
// Isa with
//   static constexpr std::size_t kStep;       bytes per vector: dwords per step
//   static constexpr BucketLayout kLayout;    its bucket lookups (tableLog2 0: none)
//   Vector, Mask16, Mask32                     a vector; which of its 16- or 32-bit lanes hold
//   static Vector Load(const std::uint8_t*);
//   Range16, Range32, Equal16, each with Within(const Vector&) giving a Mask16, Mask32, Mask16
//   static Range16 MakeRange16(const HalfRange&);
//   static Range32 MakeRange32(const DwordRange&);
//   static Equal16 MakeEqual16(std::uint16_t);
//   static Mask Or(Mask, Mask); static bool Any(Mask);  for both masks
//   static std::uint64_t LaneBits(Mask32);     bit i: lane i
// where it has a key table,
//   KeyTable, static KeyTable MakeKeyTable(const HashedKeys&);
//   static Mask16 InKeys(const KeyTable&, const Vector&);
//   static std::uint64_t LaneBits(Mask16);
// and, where it has lookups, LookupMask (one of its masks) and
//   Table, static Table MakeTable(const BucketTable&);
//   template <unsigned kShift> static Vector ShiftRight(const Vector&);
//   static Vector Choose(LookupMask, const Vector& ifSet, const Vector& otherwise);
//   template <unsigned kShift> static Vector ShiftLeft(const Vector&);
//   static Vector LookupBit(const Table&, const Vector& index, const Vector& shift);
//                                              each lane's word of the table, shifted left
//   static LookupMask TopBit(const Vector&);
//   static LookupMask And(LookupMask, LookupMask);
//   static std::uint64_t LaneBits(LookupMask);
// in lanes of kLayout.laneBits. The filters and the step loop are always
// inlined into the kernel's own function, so they are compiled with its
// target attribute; they hold vectors only inside the Isa's types, which
// keeps the compilers from warning about vector arguments that do not exist
// once everything is inlined.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "scan/kernels/bucket_tables.h"
#include "scan/kernels/dword_ranges.h"
#include "scan/kernels/half_ranges.h"
#include "scan/kernels/hashed_keys.h"

namespace vorlane {

// Moves bit i of the low 64 / kStride bits of x to bit i * kStride.
template <std::size_t kStride>
constexpr std::uint64_t SpreadBits(std::uint64_t x) {
  static_assert(kStride == 2 || kStride == 4);
  if constexpr (kStride == 2) {
    x &= 0xFFFFFFFF;
    x = (x | x << 16) & 0x0000FFFF0000FFFF;
    x = (x | x << 8) & 0x00FF00FF00FF00FF;
    x = (x | x << 4) & 0x0F0F0F0F0F0F0F0F;
    x = (x | x << 2) & 0x3333333333333333;
    return (x | x << 1) & 0x5555555555555555;
  } else {
    x &= 0xFFFF;
    x = (x | x << 24) & 0x000000FF000000FF;
    x = (x | x << 12) & 0x000F000F000F000F;
    x = (x | x << 6) & 0x0303030303030303;
    return (x | x << 3) & 0x1111111111111111;
  }
}

// The step's dwords in order from lane masks: lane i of group r holds
// dword r + kGroups * i. Without branches, as steps with candidates come
// unpredictably where data resembles the targets.
template <std::size_t kGroups>
[[gnu::always_inline]] inline std::uint64_t InterleaveLanes(const std::array<std::uint64_t, kGroups>& groups) {
  std::uint64_t dwords = 0;
  for (std::size_t r = 0; r < kGroups; ++r) dwords |= SpreadBits<kGroups>(groups[r]) << r;
  return dwords;
}

// Whole dwords against kCount ranges: the load at p + r holds the dwords
// r, r + 4, r + 8, ... of the step at p. Fewer ranges than kCount repeat the
// last one, which changes nothing.
template <typename Isa, std::size_t kCount>
class RangeFilter {
 public:
  [[gnu::always_inline]] explicit RangeFilter(const std::vector<DwordRange>& ranges) {
    for (std::size_t k = 0; k < kCount; ++k) ranges_[k] = Isa::MakeRange32(ranges[std::min(k, ranges.size() - 1)]);
  }

  // The lanes within some range.
  [[gnu::always_inline]] typename Isa::Mask32 Within(const typename Isa::Vector& lanes) const {
    typename Isa::Mask32 within = ranges_[0].Within(lanes);
    for (std::size_t k = 1; k < kCount; ++k) within = Isa::Or(within, ranges_[k].Within(lanes));
    return within;
  }

  // The dwords of the step at p within some range, bit j for dword j.
  [[gnu::always_inline]] std::uint64_t Candidates(const std::uint8_t* p) const {
    const typename Isa::Mask32 m0 = Within(Isa::Load(p)), m1 = Within(Isa::Load(p + 1));
    const typename Isa::Mask32 m2 = Within(Isa::Load(p + 2)), m3 = Within(Isa::Load(p + 3));
    if (!Isa::Any(Isa::Or(Isa::Or(m0, m1), Isa::Or(m2, m3)))) return 0;
    return InterleaveLanes<4>({Isa::LaneBits(m0), Isa::LaneBits(m1), Isa::LaneBits(m2), Isa::LaneBits(m3)});
  }

 private:
  std::array<typename Isa::Range32, kCount> ranges_;
};

// A rare 16-bit half of each of kCount ranges at every offset (see
// half_ranges.h); a step passes when a value at one of its offsets lies in
// a range, which says that some dword from two before the step to its end
// may hit. With kSingle every half range holds a single value, which one
// compare for equality tests. Fewer halves than kCount repeat the last one.
template <typename Isa, std::size_t kCount, bool kSingle>
class HalvesFilter {
  using Half = std::conditional_t<kSingle, typename Isa::Equal16, typename Isa::Range16>;

  [[gnu::always_inline]] static Half MakeHalf(const HalfRange& half) {
    if constexpr (kSingle) {
      return Isa::MakeEqual16(half.base);
    } else {
      return Isa::MakeRange16(half);
    }
  }

 public:
  [[gnu::always_inline]] explicit HalvesFilter(const std::vector<HalfRange>& halves) {
    for (std::size_t k = 0; k < kCount; ++k) halves_[k] = MakeHalf(halves[std::min(k, halves.size() - 1)]);
  }

  // The loads at p and p + 1 hold the 16-bit values at every offset.
  [[gnu::always_inline]] bool Pass(const std::uint8_t* p) const {
    const typename Isa::Vector even = Isa::Load(p), odd = Isa::Load(p + 1);
    typename Isa::Mask16 within = Isa::Or(halves_[0].Within(even), halves_[0].Within(odd));
    for (std::size_t k = 1; k < kCount; ++k) {
      within = Isa::Or(within, Isa::Or(halves_[k].Within(even), halves_[k].Within(odd)));
    }
    return Isa::Any(within);
  }

 private:
  std::array<Half, kCount> halves_;
};

// The hashed key table (see hashed_keys.h) looked up with the 16-bit value
// at every offset.
template <typename Isa>
class KeysFilter {
 public:
  [[gnu::always_inline]] explicit KeysFilter(const HashedKeys& keys) : table_(Isa::MakeKeyTable(keys)) {}

  // The offsets of the step at p whose value is a key, bit i for offset i:
  // the loads at p and p + 1 hold the 16-bit values at every offset.
  [[gnu::always_inline]] std::uint64_t Matches(const std::uint8_t* p) const {
    const typename Isa::Mask16 even = Isa::InKeys(table_, Isa::Load(p));
    const typename Isa::Mask16 odd = Isa::InKeys(table_, Isa::Load(p + 1));
    if (!Isa::Any(Isa::Or(even, odd))) return 0;
    return InterleaveLanes<2>({Isa::LaneBits(even), Isa::LaneBits(odd)});
  }

 private:
  typename Isa::KeyTable table_;
};

// The bucket table over kDomains looked up in every dword's lanes (see
// bucket_tables.h), and kOutliers ranges compared whole.
template <typename Isa, BucketDomains kDomains, std::size_t kOutliers>
class BucketFilter {
  static constexpr BucketLayout kLayout = Isa::kLayout;
  static constexpr std::size_t kGroups = kLayout.laneBits / 8;  // loads per step
  static constexpr unsigned kLaneLog2 = static_cast<unsigned>(std::countr_zero(kLayout.laneBits));
  // A dword's bucket is its value shifted right by one of these; the bit of
  // its lane word, counted from the top, the bucket shifted right by
  // kWordsLog2 more.
  static constexpr unsigned kLowIndex = kDomains.lowLog2 - kLayout.tableLog2;
  static constexpr unsigned kHighIndex = kDomains.highLog2 - kLayout.tableLog2;
  static constexpr unsigned kWordsLog2 = kLayout.tableLog2 - kLaneLog2;
  static_assert(kGroups == 4 || (kGroups == 2 && kLowIndex >= 8 && kHighIndex >= 16));
  // No coarse bucket is the first one, which must stay empty.
  static_assert((std::uint64_t{1} << kDomains.lowLog2) >> kHighIndex >= 1);
  // The second lookup's bits: in 16-bit lanes, those beyond the lane are
  // taken from the load one byte further.
  static constexpr unsigned kKeyByte =
      kDomains.keyShift + kLayout.tableLog2 <= kLayout.laneBits ? 0 : kDomains.keyShift / 8;
  static constexpr unsigned kKeyShift = kDomains.keyShift - 8 * kKeyByte;
  static_assert(kKeyShift + kLayout.tableLog2 <= kLayout.laneBits && kKeyByte <= 1);

  // A dword's value in its lanes: in 32-bit lanes, whole (the load at p + r
  // holds the dwords r, r + 4, ...); in 16-bit lanes, its bits from 8 and
  // from 16 up (the loads at p + r + 1 and p + r + 2 hold them for the
  // dwords r, r + 2, ...).
  struct DwordLanes {
    typename Isa::Vector middle;
    typename Isa::Vector upper;
  };
  static constexpr unsigned kUpperShift = kGroups == 4 ? 0 : 16;
  static_assert(kGroups == 4 || kDomains.lowLog2 <= 24);

  // The dword's value shifted right by kShift, in its lanes; a value taken
  // from the middle bits holds only the low bits of the result, which is
  // enough for a bucket of the fine domain.
  template <unsigned kShift>
  [[gnu::always_inline]] static typename Isa::Vector Field(const DwordLanes& lanes) {
    if constexpr (kShift >= kUpperShift) {
      return Isa::template ShiftRight<kShift - kUpperShift>(lanes.upper);
    } else {
      return Isa::template ShiftRight<kShift - 8>(lanes.middle);
    }
  }

  using LowDomain = std::conditional_t<kGroups == 4, typename Isa::Range32, typename Isa::Range16>;
  [[gnu::always_inline]] static LowDomain MakeLowDomain() {
    constexpr std::uint32_t kLast = ((std::uint32_t{1} << kDomains.lowLog2) - 1) >> kUpperShift;
    if constexpr (kGroups == 4) {
      return Isa::MakeRange32(DwordRange{0, kLast});
    } else {
      return Isa::MakeRange16(HalfRange{0, static_cast<std::uint16_t>(kLast)});
    }
  }

  [[gnu::always_inline]] typename Isa::LookupMask Lookup(const std::uint8_t* p) const {
    DwordLanes lanes;
    if constexpr (kGroups == 4) {
      lanes.middle = lanes.upper = Isa::Load(p);
    } else {
      lanes.middle = Isa::Load(p + 1);
      lanes.upper = Isa::Load(p + 2);
    }
    const typename Isa::Vector bucket =
        Isa::Choose(lowDomain_.Within(lanes.upper), Field<kLowIndex>(lanes), Field<kHighIndex>(lanes));
    return Isa::TopBit(Isa::LookupBit(table_, bucket, Isa::template ShiftRight<kWordsLog2>(bucket)));
  }

  // The second lookup, of bits keyShift to keyShift + n of each dword: the
  // load at p holds the dword's low bits in its lanes, the one at p + 1 its
  // bits from 8 up. The word's bit is the key's high bits alone, cut out by
  // shifting left, then right.
  [[gnu::always_inline]] typename Isa::LookupMask KeyLookup(const std::uint8_t* p) const {
    const typename Isa::Vector low = Isa::Load(p + kKeyByte);
    constexpr unsigned kLaneBits = kLayout.laneBits;
    const typename Isa::Vector shift = Isa::template ShiftRight<kLaneBits - kLaneLog2>(
        Isa::template ShiftLeft<kLaneBits - kKeyShift - kLayout.tableLog2>(low));
    return Isa::TopBit(Isa::LookupBit(keys_, Isa::template ShiftRight<kKeyShift>(low), shift));
  }

 public:
  [[gnu::always_inline]] explicit BucketFilter(const BucketTables& tables)
      : table_(Isa::MakeTable(tables.table)),
        keys_(Isa::MakeTable(tables.keys)),
        lowDomain_(MakeLowDomain()),
        outliers_(tables.outliers) {}

  // A step's candidates, and whether its dwords passed the first lookup.
  struct Found {
    std::uint64_t dwords;
    bool firstPassed;
  };

  // The dwords of the step at p in a marked bucket with a marked key, or
  // in an outlier's range, bit j for dword j. The second lookup runs only
  // where the first let a dword through, unless kEager: then on every step,
  // without the branch, which costs less where many steps need it anyway.
  template <bool kEager>
  [[gnu::always_inline]] Found Candidates(const std::uint8_t* p) const {
    std::array<typename Isa::LookupMask, kGroups> found;
    for (std::size_t r = 0; r < kGroups; ++r) found[r] = Lookup(p + r);
    std::uint64_t dwords = 0;
    if constexpr (kOutliers > 0) dwords = outliers_.Candidates(p);
    typename Isa::LookupMask any = found[0];
    for (std::size_t r = 1; r < kGroups; ++r) any = Isa::Or(any, found[r]);
    const bool firstPassed = Isa::Any(any);
    if constexpr (kEager) {
      for (std::size_t r = 0; r < kGroups; ++r) found[r] = Isa::And(found[r], KeyLookup(p + r));
      any = found[0];
      for (std::size_t r = 1; r < kGroups; ++r) any = Isa::Or(any, found[r]);
      if (!Isa::Any(any)) return {dwords, firstPassed};
    } else {
      if (!firstPassed) return {dwords, false};
      for (std::size_t r = 0; r < kGroups; ++r) found[r] = Isa::And(found[r], KeyLookup(p + r));
    }
    std::array<std::uint64_t, kGroups> lanes;
    for (std::size_t r = 0; r < kGroups; ++r) lanes[r] = Isa::LaneBits(found[r]);
    return {dwords | InterleaveLanes<kGroups>(lanes), firstPassed};
  }

 private:
  struct NoOutliers {
    explicit NoOutliers(const std::vector<DwordRange>&) {}
  };

  typename Isa::Table table_, keys_;
  LowDomain lowDomain_;
  std::conditional_t<kOutliers == 0, NoOutliers, RangeFilter<Isa, kOutliers>> outliers_;
};

}  // namespace vorlane
