/*
 * Counts the processors this process may run on, by the bits set in its affinity mask; at least
 * one, even when that fails.
 */
#include "base/processors.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace vorlane {

int UsableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return 1;
  return std::max(std::popcount(static_cast<std::uint64_t>(process)), 1);
}

}  // namespace vorlane
