#include "base/path_text.h"

#include "base/code_page.h"
#include "base/unicode.h"

namespace vorlane {

std::u16string PathTextToUtf16(std::string_view text) {
  // Text without a multi-byte sequence is ASCII, which both encodings read
  // alike, so valid UTF-8 is all that needs telling apart.
  if (IsValidUtf8(text)) return Utf8ToUtf16(text);
  std::u16string out;
  out.reserve(text.size());
  // Every Windows-1252 character lies in the Basic Multilingual Plane.
  for (const char c : text) out += static_cast<char16_t>(CodePointOf1252(c));
  return out;
}

}  // namespace vorlane
