// 32 dwords per step in 256-bit vectors, for CPUs with AVX2, whose dword
// permute and variable shifts look a 256-bit bucket table up in 32-bit lanes.
#include <immintrin.h>

#include "scan/kernels/search_kernels.h"
#include "scan/kernels/step_loop.h"

#define VORLANE_AVX2 __attribute__((target("avx2")))

namespace vorlane {
namespace {

struct Avx2Vectors {
  static constexpr std::size_t kStep = 32;
  static constexpr BucketLayout kLayout = kAvx2Shape.layout;
  static constexpr unsigned kKeySlotsLog2 = 0;

  struct Vector {
    __m256i lanes;
  };
  // All ones in the lanes that hold.
  struct Mask16 {
    __m256i lanes;
  };
  // The top bit set in the lanes that hold; the others may be anything.
  struct Mask32 {
    __m256i lanes;
  };
  using LookupMask = Mask32;

  VORLANE_AVX2 static Vector Load(const std::uint8_t* p) {
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))};
  }

  // Lanes where lane - bias < limit (signed); see AsSigned.
  struct Range16 {
    __m256i bias, limit;
    VORLANE_AVX2 Mask16 Within(const Vector& v) const {
      return {_mm256_cmpgt_epi16(limit, _mm256_sub_epi16(v.lanes, bias))};
    }
  };
  struct Range32 {
    __m256i bias, limit;
    VORLANE_AVX2 Mask32 Within(const Vector& v) const {
      return {_mm256_cmpgt_epi32(limit, _mm256_sub_epi32(v.lanes, bias))};
    }
  };
  struct Equal16 {
    __m256i value;
    VORLANE_AVX2 Mask16 Within(const Vector& v) const { return {_mm256_cmpeq_epi16(v.lanes, value)}; }
  };
  VORLANE_AVX2 static Equal16 MakeEqual16(std::uint16_t value) {
    return {_mm256_set1_epi16(static_cast<short>(value))};
  }
  VORLANE_AVX2 static Range16 MakeRange16(const HalfRange& half) {
    const SignedRange16 range = AsSigned(half);
    return {_mm256_set1_epi16(range.bias), _mm256_set1_epi16(range.limit)};
  }
  VORLANE_AVX2 static Range32 MakeRange32(const DwordRange& values) {
    const SignedRange32 range = AsSigned(values);
    return {_mm256_set1_epi32(range.bias), _mm256_set1_epi32(range.limit)};
  }

  VORLANE_AVX2 static Mask16 Or(const Mask16& a, const Mask16& b) { return {_mm256_or_si256(a.lanes, b.lanes)}; }
  VORLANE_AVX2 static Mask32 Or(const Mask32& a, const Mask32& b) { return {_mm256_or_si256(a.lanes, b.lanes)}; }
  VORLANE_AVX2 static bool Any(const Mask16& m) { return !_mm256_testz_si256(m.lanes, m.lanes); }
  VORLANE_AVX2 static bool Any(const Mask32& m) {
    return !_mm256_testz_ps(_mm256_castsi256_ps(m.lanes), _mm256_castsi256_ps(m.lanes));
  }
  VORLANE_AVX2 static std::uint64_t LaneBits(const Mask32& m) {
    return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(m.lanes)));
  }

  // A table of 8 dwords in one register; the permute looks at the low three
  // bits of each index.
  struct Table {
    __m256i words;
  };
  VORLANE_AVX2 static Table MakeTable(const BucketTable& bytes) {
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes.data()))};
  }
  template <unsigned kShift>
  VORLANE_AVX2 static Vector ShiftRight(const Vector& v) {
    return {_mm256_srli_epi32(v.lanes, kShift)};
  }
  VORLANE_AVX2 static Vector LookupBit(const Table& table, const Vector& index, const Vector& shift) {
    return {_mm256_sllv_epi32(_mm256_permutevar8x32_epi32(table.words, index.lanes), shift.lanes)};
  }
  template <unsigned kShift>
  VORLANE_AVX2 static Vector ShiftLeft(const Vector& v) {
    return {_mm256_slli_epi32(v.lanes, kShift)};
  }
  VORLANE_AVX2 static Mask32 And(const Mask32& a, const Mask32& b) { return {_mm256_and_si256(a.lanes, b.lanes)}; }
  VORLANE_AVX2 static Vector Choose(const Mask32& m, const Vector& ifSet, const Vector& otherwise) {
    // The float blend picks by the top bit alone.
    const __m256 picked = _mm256_blendv_ps(_mm256_castsi256_ps(otherwise.lanes), _mm256_castsi256_ps(ifSet.lanes),
                                           _mm256_castsi256_ps(m.lanes));
    return {_mm256_castps_si256(picked)};
  }
  VORLANE_AVX2 static Mask32 TopBit(const Vector& v) { return {v.lanes}; }
};

}  // namespace

VORLANE_AVX2 bool Avx2Search(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords,
                             std::uint64_t base, HitSink& sink) {
  return SearchBlock<Avx2Vectors>(plan, data, dwords, base, sink);
}

}  // namespace vorlane
