#include "base/system_error.h"

#include <cstring>

namespace vorlane {

std::string DescribeSystemError(int error) {
  // The C library's texts are English unless a program sets a locale, and
  // this one sets none.
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

}  // namespace vorlane
