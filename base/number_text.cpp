/*
 * Formats a number as 0x-prefixed upper-case hexadecimal by letting std::to_chars write lower-case
 * digits after the prefix, then raising the letters.
 */
#include "base/number_text.h"

#include <charconv>

namespace vorlane {

std::string HexNumber(std::uint64_t value) {
  char digits[24] = {'0', 'x'};
  char* end = std::to_chars(digits + 2, digits + sizeof digits, value, 16).ptr;
  for (char* p = digits + 2; p < end; ++p) {
    if (*p >= 'a') *p = static_cast<char>(*p - 'a' + 'A');
  }
  return std::string(digits, end);
}

}  // namespace vorlane
