// 64 dwords per step in 512-bit vectors, for CPUs with AVX-512BW, whose
// unsigned compares into mask registers test a range in two instructions and
// whose word permutes look the bucket tables up in 16-bit lanes, 32 dwords
// at a time.
#include <immintrin.h>

#include "scan/kernels/search_kernels.h"
#include "scan/kernels/step_loop.h"

#define VORLANE_AVX512 __attribute__((target("avx512f,avx512bw")))

namespace vorlane {
namespace {

struct Avx512Vectors {
  static constexpr std::size_t kStep = 64;
  static constexpr BucketLayout kLayout = kAvx512Shape.layout;
  static constexpr unsigned kKeySlotsLog2 = kAvx512Shape.keySlotsLog2;

  struct Vector {
    __m512i lanes;
  };
  struct Mask16 {
    __mmask32 lanes;
  };
  struct Mask32 {
    __mmask16 lanes;
  };
  using LookupMask = Mask16;

  VORLANE_AVX512 static Vector Load(const std::uint8_t* p) { return {_mm512_loadu_si512(p)}; }

  // Lanes in low .. low + span, unsigned and wrapping.
  struct Range16 {
    __m512i low, span;
    VORLANE_AVX512 Mask16 Within(const Vector& v) const {
      return {_mm512_cmple_epu16_mask(_mm512_sub_epi16(v.lanes, low), span)};
    }
  };
  struct Range32 {
    __m512i low, span;
    VORLANE_AVX512 Mask32 Within(const Vector& v) const {
      return {_mm512_cmple_epu32_mask(_mm512_sub_epi32(v.lanes, low), span)};
    }
  };
  struct Equal16 {
    __m512i value;
    VORLANE_AVX512 Mask16 Within(const Vector& v) const { return {_mm512_cmpeq_epi16_mask(v.lanes, value)}; }
  };
  VORLANE_AVX512 static Equal16 MakeEqual16(std::uint16_t value) {
    return {_mm512_set1_epi16(static_cast<short>(value))};
  }
  VORLANE_AVX512 static Range16 MakeRange16(const HalfRange& half) {
    return {_mm512_set1_epi16(static_cast<short>(half.base)), _mm512_set1_epi16(static_cast<short>(half.span))};
  }
  VORLANE_AVX512 static Range32 MakeRange32(const DwordRange& range) {
    return {_mm512_set1_epi32(static_cast<int>(range.low)), _mm512_set1_epi32(static_cast<int>(range.span))};
  }

  static Mask16 Or(Mask16 a, Mask16 b) { return {a.lanes | b.lanes}; }
  static Mask32 Or(Mask32 a, Mask32 b) { return {static_cast<__mmask16>(a.lanes | b.lanes)}; }
  static bool Any(Mask16 m) { return m.lanes != 0; }
  static bool Any(Mask32 m) { return m.lanes != 0; }
  static std::uint64_t LaneBits(Mask16 m) { return m.lanes; }
  static std::uint64_t LaneBits(Mask32 m) { return m.lanes; }

  // 64 keys in two registers, found with a word permute that looks at the
  // low six bits of each lane's hash.
  struct KeyTable {
    __m512i lower, upper, multiplier;
  };
  VORLANE_AVX512 static KeyTable MakeKeyTable(const HashedKeys& keys) {
    return {_mm512_loadu_si512(keys.slots.data()), _mm512_loadu_si512(keys.slots.data() + 32),
            _mm512_set1_epi16(static_cast<short>(keys.multiplier))};
  }
  VORLANE_AVX512 static Mask16 InKeys(const KeyTable& table, const Vector& v) {
    const __m512i slot = _mm512_srli_epi16(_mm512_mullo_epi16(v.lanes, table.multiplier), 16 - kKeySlotsLog2);
    return {_mm512_cmpeq_epi16_mask(_mm512_permutex2var_epi16(table.lower, slot, table.upper), v.lanes)};
  }

  // A table of 64 words in two registers; a word permute looks at the low
  // six bits of each index.
  struct Table {
    __m512i lower, upper;
  };
  VORLANE_AVX512 static Table MakeTable(const BucketTable& bytes) {
    return {_mm512_loadu_si512(bytes.data()), _mm512_loadu_si512(bytes.data() + 64)};
  }
  template <unsigned kShift>
  VORLANE_AVX512 static Vector ShiftRight(const Vector& v) {
    if constexpr (kShift == 0) {
      return v;
    } else {
      return {_mm512_srli_epi16(v.lanes, kShift)};
    }
  }
  VORLANE_AVX512 static Vector LookupBit(const Table& table, const Vector& index, const Vector& shift) {
    return {_mm512_sllv_epi16(_mm512_permutex2var_epi16(table.lower, index.lanes, table.upper), shift.lanes)};
  }
  template <unsigned kShift>
  VORLANE_AVX512 static Vector ShiftLeft(const Vector& v) {
    return {_mm512_slli_epi16(v.lanes, kShift)};
  }
  static Mask16 And(Mask16 a, Mask16 b) { return {a.lanes & b.lanes}; }
  VORLANE_AVX512 static Vector Choose(Mask16 m, const Vector& ifSet, const Vector& otherwise) {
    return {_mm512_mask_blend_epi16(m.lanes, otherwise.lanes, ifSet.lanes)};
  }
  VORLANE_AVX512 static Mask16 TopBit(const Vector& v) { return {_mm512_movepi16_mask(v.lanes)}; }
};

}  // namespace

VORLANE_AVX512 bool Avx512Search(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords,
                                 std::uint64_t base, HitSink& sink) {
  return SearchBlock<Avx512Vectors>(plan, data, dwords, base, sink);
}

}  // namespace vorlane
