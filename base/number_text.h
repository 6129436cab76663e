// Numbers as the program shows them to people.
#pragma once

#include <cstdint>
#include <string>

namespace vorlane {

// "0x" and upper-case hexadecimal without leading zeros: 0xD8, 0x0.
std::string HexNumber(std::uint64_t value);

}  // namespace vorlane
