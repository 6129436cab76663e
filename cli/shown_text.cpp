/*
 * Makes outside text fit for a terminal and measures it by columns. Shown reads the bytes as UTF-8
 * through BytesAsUtf8 and escapes control characters. DisplayWidth, LeadingColumns and
 * TrailingColumns decode one character at a time and count each with ColumnsOf, which looks the
 * code point up in two sorted range tables. ElidedPath builds on these three to keep a path's file
 * name whole where it can. A sequence that does not decode counts as the replacement character.
 */
#include "cli/shown_text.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "base/code_page.h"
#include "base/unicode.h"

namespace vorlane::cli {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // "…"

// An inclusive span of code points; each table must stay sorted by first for In's binary search.
struct Range {
  char32_t first;
  char32_t last;
};

// Characters that a terminal shows two columns wide (East Asian Wide and
// Fullwidth, and the emoji shown as pictures).
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251},
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Characters that take no column of their own: the combining marks of the
// common scripts, joiners and marks of direction, variation selectors.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0902},
    {0x093A, 0x093A}, {0x093C, 0x093C}, {0x0941, 0x0948}, {0x094D, 0x094D}, {0x0951, 0x0957},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1160, 0x11FF}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF},
    {0x302A, 0x302D}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
    {0xE0100, 0xE01EF},
};

template <std::size_t N>
bool In(const Range (&ranges)[N], char32_t c) {
  // upper_bound finds the first range starting after c, so c is inside only when the range before
  // that reaches it. Example: for 0x3042 the previous range is {0x3041, 0x33FF}, and 0x3042 <=
  // 0x33FF, so it is wide.
  const auto* after = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                                       [](char32_t value, const Range& range) { return value < range.first; });
  return after != std::begin(ranges) && c <= std::prev(after)->last;
}

std::size_t ColumnsOf(char32_t c) {
  // Zero width is checked first because its ranges lie inside wide ones: 0x302A to 0x302D sits
  // within 0x2E80 to 0x303E, and 0x3099 to 0x309A within 0x3041 to 0x33FF.
  if (In(kZeroWidth, c)) return 0;
  return In(kWide, c) ? 2 : 1;
}

void AppendHex(std::string& out, unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Two upper-case hex digits of the value's low byte.
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

}  // namespace

std::string Shown(std::string_view bytes) {
  const std::string utf8 = BytesAsUtf8(bytes);
  std::string shown;
  shown.reserve(utf8.size());
  // DecodeUtf8 advances i itself, so the loop has no step; start keeps the character's first byte
  // for copying it unchanged.
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t c = DecodeUtf8(utf8, i).value_or(kReplacementCharacter);
    if (c == '\t') {
      shown += "\\t";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      shown += "\\x";
      AppendHex(shown, static_cast<unsigned>(c));
    } else if (c >= 0x80 && c <= 0x9F) {
      shown += "\\u{";
      AppendHex(shown, static_cast<unsigned>(c));
      shown += '}';
    } else {
      // Every other character keeps its UTF-8 bytes as they were.
      shown.append(utf8, start, i - start);
    }
  }
  return shown;
}

std::string Quoted(std::string_view bytes) {
  std::string quoted(1, '\'');
  quoted += Shown(bytes);
  quoted += '\'';
  return quoted;
}

std::string Excerpt(std::string_view bytes, std::size_t maxCharacters) {
  const std::string utf8 = BytesAsUtf8(bytes);
  std::size_t characters = 0;
  // The count is checked before it grows, so the cut happens only when a character beyond the
  // limit exists. Example: "ABCD" with 3 reaches the check at i=3 and gives "ABC…"; "ABC" with 3
  // leaves the loop and comes back without the ellipsis. The cut is made before Shown, so escapes
  // do not count against the limit.
  for (std::size_t i = 0; i < utf8.size(); DecodeUtf8(utf8, i)) {
    if (characters++ == maxCharacters) return Shown(utf8.substr(0, i)) + std::string(kEllipsis);
  }
  return Shown(utf8);
}

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < utf8.size();) columns += ColumnsOf(DecodeUtf8(utf8, i).value_or(kReplacementCharacter));
  return columns;
}

std::string_view LeadingColumns(std::string_view utf8, std::size_t columns) {
  std::size_t used = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    used += ColumnsOf(DecodeUtf8(utf8, i).value_or(kReplacementCharacter));
    // A character that would pass the limit is left out whole. Example: a narrow character then a
    // wide one, with 2 columns: the first uses 1, the second would make 3, so only the first is
    // returned and a column stays unused.
    if (used > columns) return utf8.substr(0, start);
  }
  return utf8;
}

std::string_view TrailingColumns(std::string_view utf8, std::size_t columns) {
  // Character starts, from the end: a byte that is not a continuation byte.
  std::size_t used = 0;
  std::size_t start = utf8.size();
  while (start > 0) {
    std::size_t lead = start - 1;
    while (lead > 0 && (static_cast<unsigned char>(utf8[lead]) & 0xC0) == 0x80) --lead;
    std::size_t i = lead;
    used += ColumnsOf(DecodeUtf8(utf8, i).value_or(kReplacementCharacter));
    // A zero-width mark belongs to the character before it, so a cut never
    // leaves one at the start.
    if (used > columns) break;
    start = lead;
  }
  // Drops each zero-width character left at the front, so the result may take fewer columns than
  // allowed.
  while (start < utf8.size()) {
    std::size_t i = start;
    if (ColumnsOf(DecodeUtf8(utf8, i).value_or(kReplacementCharacter)) != 0) break;
    start = i;
  }
  return utf8.substr(start);
}

std::string ElidedPath(std::string_view utf8, std::size_t columns) {
  if (DisplayWidth(utf8) <= columns) return std::string(utf8);
  // With no column even the ellipsis would not fit, so nothing is returned.
  if (columns == 0) return "";
  const std::size_t room = columns - 1;  // beside the ellipsis
  const std::size_t separator = utf8.find_last_of("/\\");
  const std::string_view name = separator == std::string_view::npos ? utf8 : utf8.substr(separator + 1);
  const std::size_t nameWidth = DisplayWidth(name);
  // When the name alone fills the room, the folders are dropped and the name loses its start
  // instead.
  if (nameWidth >= room) return std::string(kEllipsis) + std::string(TrailingColumns(name, room));
  // The start gets up to a third of the room, never what the name needs.
  const std::size_t head = std::min(room / 3, room - nameWidth);
  const std::string_view start = LeadingColumns(utf8, head);
  // The end is measured against what the start actually took, so a wide character left out of the
  // start gives its column to the end.
  const std::string_view end = TrailingColumns(utf8, room - DisplayWidth(start));
  return std::string(start) + std::string(kEllipsis) + std::string(end);
}

}  // namespace vorlane::cli
