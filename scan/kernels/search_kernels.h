// The one signature that every kernel implements, and the kernels.
//
// A kernel searches the dwords of one block: dword i is the little-endian
// 32-bit value of data[i .. i+3], for i from 0 to dwords - 1, so data holds
// dwords + 3 readable bytes. It hands sink every hit with position base + i,
// in ascending order of position, at one position in the order of the plan's
// codes, each code's hits in the order of its ranges, and stops as soon as
// the sink asks it to; it returns false then.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scan/kernels/hit.h"
#include "scan/kernels/search_plan.h"

namespace vorlane {

using SearchKernel = bool (*)(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords,
                              std::uint64_t base, HitSink& sink);

// The plain reference: every dword compared with every range of every code.
bool ScalarSearch(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords, std::uint64_t base,
                  HitSink& sink);

#if defined(__x86_64__)
// The vector kernels: the plan's filter on every dword, then the plan's
// index on the dwords that pass it. The AVX2 and AVX-512BW ones may only run
// where the CPU has them.
bool Sse2Search(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords, std::uint64_t base,
                HitSink& sink);
bool Avx2Search(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords, std::uint64_t base,
                HitSink& sink);
bool Avx512Search(const SearchPlan& plan, const std::uint8_t* data, std::size_t dwords, std::uint64_t base,
                  HitSink& sink);

// What the vector kernels' plans are made for: how they look the bucket
// table up (AVX2: one 256-bit register in 32-bit lanes; AVX-512: two 512-bit
// registers in 16-bit lanes), the key table (AVX-512: 64 slots, for up to
// eight keys), and up to how many ranges their other filters are faster, as
// measured with bench/multi_code.sh. A half of one value costs AVX2 one
// compare, as much as its bucket lookups for eight ranges; AVX-512, whose
// compares into masks share one port, does better with the key table.
inline constexpr KernelShape kSse2Shape{{}, 0, 0, kMaxRanges, kMaxRanges, kMaxRanges};
inline constexpr KernelShape kAvx2Shape{{8, 32}, 0, 0, 8, 4, 2};
inline constexpr KernelShape kAvx512Shape{{10, 16}, 6, 8, 2, 2, 2};
#endif

}  // namespace vorlane
