#include "base/path_text.h"

#include "base/code_page.h"
#include "base/unicode.h"

namespace vorlane {
namespace {

// Text without a multi-byte sequence is ASCII, which both encodings read
// alike, so valid UTF-8 is all that needs telling apart.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (!DecodeUtf8(text, i)) return false;
  }
  return true;
}

}  // namespace

std::u16string PathTextToUtf16(std::string_view text) {
  if (IsUtf8(text)) return Utf8ToUtf16(text);
  std::u16string out;
  out.reserve(text.size());
  // Every Windows-1252 character lies in the Basic Multilingual Plane.
  for (const char c : text) out += static_cast<char16_t>(CodePointOf1252(c));
  return out;
}

}  // namespace vorlane
