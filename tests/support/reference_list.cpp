/*
 * Gives the tests a plain restatement of the list-file line rules over content held in memory, and
 * a way to fetch one entry through the real list reader. ReferenceListEntries drops or decodes a
 * byte-order mark, cuts at Ctrl-Z and splits on LF. FetchListEntry calls FetchListEntryAt again
 * and again with one shared ListPosition.
 */
#include "tests/support/reference_list.h"

#include "base/code_page.h"
#include "run/list_file.h"

namespace vorlane::testing {
namespace {

std::string Utf16ToWindows1252(std::string_view bytes, bool littleEndian) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    // An odd last byte cannot form a unit, so it becomes one '?' and decoding stops.
    if (i + 1 == bytes.size()) {
      text += '?';
      break;
    }
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    // The bytes 0x41 0x00 give 0x0041 little-endian but 0x4100 big-endian.
    const char32_t unit = littleEndian ? first | (second << 8) : (first << 8) | second;
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    if (high && i + 3 < bytes.size()) {
      const auto third = static_cast<unsigned char>(bytes[i + 2]);
      const auto fourth = static_cast<unsigned char>(bytes[i + 3]);
      const char32_t next = littleEndian ? third | (fourth << 8) : (third << 8) | fourth;
      // A high unit followed by a low one skips the low one, so the pair yields a single '?'
      // below.
      if (next >= 0xDC00 && next <= 0xDFFF) i += 2;  // a pair: one character
    }
    const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    text += surrogate ? '?' : Cp1252FromCodePoint(unit).value_or('?');
  }
  return text;
}

}  // namespace

std::vector<std::string> ReferenceListEntries(std::string_view content) {
  std::string text(content);
  if (content.starts_with("\xEF\xBB\xBF")) text = content.substr(3);
  if (content.starts_with("\xFF\xFE")) text = Utf16ToWindows1252(content.substr(2), true);
  if (content.starts_with("\xFE\xFF")) text = Utf16ToWindows1252(content.substr(2), false);
  // find gives npos when there is no Ctrl-Z, and substr(0, npos) keeps all of the text.
  text = text.substr(0, text.find('\x1A'));
  std::vector<std::string> entries;
  std::string line;
  for (char c : text) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    entries.push_back(line.substr(0, 4096));
    line.clear();
  }
  // The piece after the last LF is always an entry, so empty content gives one empty entry.
  entries.push_back(line.substr(0, 4096));
  return entries;
}

std::string FetchListEntry(const std::string& listPath, std::int64_t index) {
  ListPosition position;
  // Each call moves position past one entry, so entries 0 to index-1 are skipped.
  for (std::int64_t i = 0; i < index; ++i) FetchListEntryAt(listPath, position);
  return FetchListEntryAt(listPath, position);
}

}  // namespace vorlane::testing
