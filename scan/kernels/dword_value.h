// The value of one dword, read one byte at a time so that it needs no
// alignment and means the same on every host.
#pragma once

#include <cstdint>

namespace vorlane {

// The little-endian 32-bit value of p[0..3].
inline std::uint32_t LoadDword(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace vorlane
