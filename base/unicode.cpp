/*
 * Converts text between UTF-8 and UTF-16 by decoding each code point and writing it in the other
 * encoding. Bad input never stops a conversion. DecodeUtf8 reports a bad sequence as empty and
 * moves one byte on, while DecodeUnits turns a lone surrogate into U+FFFD. Both conversions write
 * U+FFFD in place of what failed. UTF-16 in char16_t and in 16-bit wchar_t goes through the same
 * templates.
 */
#include "base/unicode.h"

namespace vorlane {
namespace {

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

template <class Unit>
char32_t DecodeUnits(std::basic_string_view<Unit> text, std::size_t& i) {
  const char32_t unit = text[i++];
  if (IsHighSurrogate(unit) && i < text.size() && IsLowSurrogate(text[i])) {
    // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacementCharacter : unit;
}

template <class Unit>
std::string UnitsToUtf8(std::basic_string_view<Unit> text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf8(out, DecodeUnits(text, i));
  return out;
}

}  // namespace

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  std::size_t extra;
  char32_t cp;
  // Leads 0xC0 and 0xC1 are refused because they could only start overlong two-byte forms. Leads
  // above 0xF4 would start values beyond U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // A sequence cut short at the end fails with i just past the lead.
  if (text.size() - i < extra) return std::nullopt;
  std::size_t next = i;
  for (std::size_t k = 0; k < extra; ++k) {
    const auto byte = static_cast<unsigned char>(text[next++]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte & 0x3F);
  }
  // Two-byte overlongs are already excluded by the lead range. E0 80 80 decodes to 0, which is
  // below 0x800 and so refused.
  const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || IsHighSurrogate(cp) || IsLowSurrogate(cp)) return std::nullopt;
  // i moves past the continuation bytes only on success.
  i = next;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // For example, U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t DecodeUtf16(std::u16string_view text, std::size_t& i) { return DecodeUnits(text, i); }

template <class Unit>
  requires(sizeof(Unit) == sizeof(char16_t))
std::basic_string<Unit> Utf8ToUtf16(std::string_view text) {
  std::basic_string<Unit> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = DecodeUtf8(text, i).value_or(kReplacementCharacter);
    if (cp < 0x10000) {
      out += static_cast<Unit>(cp);
    } else {
      // For example, 0x1F600 - 0x10000 = 0xF600 gives high D800 + 0x3D = D83D and low DC00 + 0x200
      // = DE00.
      out += static_cast<Unit>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<Unit>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

// The template is defined in this file, so each instantiation that other files use is made here.
template std::u16string Utf8ToUtf16<char16_t>(std::string_view text);

std::string Utf16ToUtf8(std::u16string_view text) { return UnitsToUtf8(text); }

#if WCHAR_MAX <= 0xFFFF
// Instantiated only where wchar_t is 16 bits wide, as the template requires.
template std::wstring Utf8ToUtf16<wchar_t>(std::string_view text);

std::string Utf16ToUtf8(std::wstring_view text) { return UnitsToUtf8(text); }
#endif

}  // namespace vorlane
