/*
 * Converts text between Windows-1252 bytes and Unicode. A 32-entry table covers the bytes 80 to
 * 9F, and every other byte equals its code point. The UTF-8 routines build on these two
 * single-character mappings, together with DecodeUtf8 and AppendUtf8.
 */
#include "base/code_page.h"

#include <array>
#include <cstdint>

#include "base/unicode.h"

namespace vorlane {
namespace {

// Unicode code points of the bytes 80 to 9F; A0 to FF equal their code point.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code page's byte for the character at text[i], advancing i past it;
// empty when the sequence is malformed or the character has no byte.
std::optional<char> ByteOfNextCharacter(std::string_view text, std::size_t& i) {
  const std::optional<char32_t> cp = DecodeUtf8(text, i);
  return cp ? Cp1252FromCodePoint(*cp) : std::nullopt;
}

}  // namespace

char32_t CodePointOf1252(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // The index is the byte minus 0x80, so 0x80 reads entry 0 and 0x9F reads entry 31, the last.
  if (byte >= 0x80 && byte < 0xA0) return kHighControlRange[byte - 0x80];
  return byte;
}

std::optional<char> Cp1252FromCodePoint(char32_t codePoint) {
  // Below 0x80 and from 0xA0 to 0xFF, a code point is its own byte. Code points 0x80 to 0x9F fall
  // through to the table search, because those bytes stand for other characters.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  // This is a linear search of the 32 entries; a match at index i gives the byte 0x80 + i.
  for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

char UpperCase1252(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
  // Lower-case letters from 0xE0 to 0xFE lie 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7
  // is excluded, and 0xFF is mapped in the switch below.
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  switch (byte) {
    case 0x9A: return static_cast<char>(0x8A);  // s caron
    case 0x9C: return static_cast<char>(0x8C);  // oe ligature
    case 0x9E: return static_cast<char>(0x8E);  // z caron
    case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
    default: return c;
  }
}

std::string UpperCase1252(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCase1252(c);
  return upper;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each byte from 0x80 up becomes two or three UTF-8 bytes, so the reserve is only a lower bound.
  for (char c : text) AppendUtf8(out, CodePointOf1252(c));
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (!DecodeUtf8(text, i)) return false;
  }
  return true;
}

std::string BytesAsUtf8(std::string_view bytes) {
  // Text that decodes as UTF-8, plain ASCII included, is kept byte for byte.
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char> byte = ByteOfNextCharacter(text, i);
    // The whole conversion fails at the first character without a byte, and what was converted so
    // far is discarded.
    if (!byte) return std::nullopt;
    out += *byte;
  }
  return out;
}

std::string Utf8ToCp1252Replacing(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    out += ByteOfNextCharacter(text, i).value_or(replacement);
  }
  return out;
}

}  // namespace vorlane
