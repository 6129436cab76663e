/*
 * Packs a code into its base-38 ident, one alphabet digit per character.
 */
#include "scan/pack_ident.h"

#include <algorithm>

#include "base/code_page.h"

namespace vorlane {
namespace {

std::uint32_t DigitOf(char c) {
  const std::size_t index = kIdentAlphabet.find(c);
  // Characters outside the alphabet fold to 0, the space's digit, so "A?" and "A " pack alike.
  return index == std::string_view::npos ? 0 : static_cast<std::uint32_t>(index);
}

}  // namespace

std::uint32_t PackIdent(std::string_view code) {
  std::uint32_t packed = 0;
  for (char c : code.substr(0, std::min(code.size(), kMaxIdentLength))) {
    packed = packed * static_cast<std::uint32_t>(kIdentAlphabet.size()) + DigitOf(UpperCase1252(c));
  }
  return packed;
}

}  // namespace vorlane
