// UTF-8 and UTF-16, the encodings in which text reaches the program from
// files, terminals and the Windows API.
#pragma once

#include <cstddef>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

namespace vorlane {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the UTF-8 sequence at text[i] and advances i past it; empty, with
// i past the lead byte only, when the sequence is malformed, overlong or a
// surrogate.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i);

void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes the character at text[i], a single unit or a surrogate pair, and
// advances i past it; a surrogate without its partner is U+FFFD.
char32_t DecodeUtf16(std::u16string_view text, std::size_t& i);

// The one conversion between UTF-8 and UTF-16; what cannot be decoded
// becomes U+FFFD. UTF-16 comes in char16_t, or in wchar_t where that is 16
// bits wide: the wide strings of the Windows API (Utf8ToUtf16<wchar_t>).
template <class Unit = char16_t>
  requires(sizeof(Unit) == sizeof(char16_t))
std::basic_string<Unit> Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
#if WCHAR_MAX <= 0xFFFF
std::string Utf16ToUtf8(std::wstring_view text);
#endif

}  // namespace vorlane
