// 16 dwords per step in 128-bit vectors; SSE2 is the x86-64 baseline. It
// has no per-lane lookups, so many targets are compared as a few ranges.
#include <emmintrin.h>

#include "scan/kernels/search_kernels.h"
#include "scan/kernels/step_loop.h"

namespace vorlane {
namespace {

struct Sse2Vectors {
  static constexpr std::size_t kStep = 16;
  static constexpr BucketLayout kLayout{};
  static constexpr unsigned kKeySlotsLog2 = 0;

  struct Vector {
    __m128i lanes;
  };
  // All ones in the lanes that hold.
  struct Mask16 {
    __m128i lanes;
  };
  struct Mask32 {
    __m128i lanes;
  };

  static Vector Load(const std::uint8_t* p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }

  // Lanes where lane - bias < limit (signed); see AsSigned.
  struct Range16 {
    __m128i bias, limit;
    Mask16 Within(const Vector& v) const { return {_mm_cmpgt_epi16(limit, _mm_sub_epi16(v.lanes, bias))}; }
  };
  struct Range32 {
    __m128i bias, limit;
    Mask32 Within(const Vector& v) const { return {_mm_cmpgt_epi32(limit, _mm_sub_epi32(v.lanes, bias))}; }
  };
  struct Equal16 {
    __m128i value;
    Mask16 Within(const Vector& v) const { return {_mm_cmpeq_epi16(v.lanes, value)}; }
  };
  static Equal16 MakeEqual16(std::uint16_t value) { return {_mm_set1_epi16(static_cast<short>(value))}; }
  static Range16 MakeRange16(const HalfRange& half) {
    const SignedRange16 range = AsSigned(half);
    return {_mm_set1_epi16(range.bias), _mm_set1_epi16(range.limit)};
  }
  static Range32 MakeRange32(const DwordRange& values) {
    const SignedRange32 range = AsSigned(values);
    return {_mm_set1_epi32(range.bias), _mm_set1_epi32(range.limit)};
  }

  static Mask16 Or(const Mask16& a, const Mask16& b) { return {_mm_or_si128(a.lanes, b.lanes)}; }
  static Mask32 Or(const Mask32& a, const Mask32& b) { return {_mm_or_si128(a.lanes, b.lanes)}; }
  static bool Any(const Mask16& m) { return _mm_movemask_epi8(m.lanes) != 0; }
  static bool Any(const Mask32& m) { return _mm_movemask_epi8(m.lanes) != 0; }
  static std::uint64_t LaneBits(const Mask32& m) {
    return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(m.lanes)));
  }
};

}  // namespace

bool Sse2Search(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords, std::uint64_t base,
                HitSink& sink) {
  return SearchBlock<Sse2Vectors>(plan, data, dwords, base, sink);
}

}  // namespace vorlane
