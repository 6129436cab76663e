#include "bgl/ident_text.h"

#include <algorithm>

#include "scan/pack_ident.h"

namespace vorlane::bgl {
namespace {

constexpr std::uint32_t kBase = static_cast<std::uint32_t>(kIdentAlphabet.size());

// The number's last `digits` base-38 digits as characters; empty when the
// number needs more digits.
std::string Digits(std::uint32_t packed, std::size_t digits) {
  std::string text(digits, ' ');
  for (std::size_t i = digits; i-- > 0; packed /= kBase) text[i] = kIdentAlphabet[packed % kBase];
  return packed == 0 ? text : std::string();
}

}  // namespace

std::string IdentText(std::uint32_t packed) {
  std::string text = Digits(packed, kMaxIdentLength);
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

std::string RegionText(std::uint32_t packed) { return packed == 0 ? std::string() : Digits(packed, 2); }

}  // namespace vorlane::bgl
