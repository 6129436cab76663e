/*
 * Restates the scan in its simplest form for the tests to compare against. Codes are upper-cased
 * and packed into base-38 numbers. At every byte offset, four bytes are read as a little-endian
 * value and checked against each packed code by the rule of the mode. ReferenceHits returns Hit
 * values. ReferenceHitRecords forms the tolerance-mode text directly with the record builders
 * below, which also give the missing-file and summary records.
 */
#include "tests/support/reference_scan.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "base/code_page.h"

namespace vorlane::testing {
namespace {

std::string Format(const char* format, auto... args) {
  // With no buffer, snprintf only measures. The string gets one more byte for the terminator
  // snprintf writes, and pop_back drops it.
  const int size = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, args...);
  text.pop_back();
  return text;
}

bool Near(std::uint32_t value, std::uint32_t target, int tolerance) {
  // Unsigned subtraction wraps and the cast reads the result as signed, so 5 against 7 gives
  // 0xFFFFFFFE, read as -2, which is near for tolerance 2.
  const auto difference = static_cast<std::int32_t>(value - target);
  // A negative tolerance makes every comparison false, since an absolute value is never below 0.
  return std::llabs(static_cast<long long>(difference)) <= tolerance;
}

}  // namespace

std::uint32_t ReferencePack(std::string_view upperCode) {
  const std::string_view alphabet = " *0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::uint32_t value = 0;
  for (char c : upperCode) {
    const std::size_t digit = alphabet.find(c);
    // A character outside the alphabet counts as digit 0, like a space. For "AB", A is digit 12
    // and B is 13, so the value is 12*38+13 = 469.
    value = value * 38 + (digit == std::string_view::npos ? 0 : static_cast<std::uint32_t>(digit));
  }
  return value;
}

std::vector<Hit> ReferenceHits(std::string_view bytes, const std::vector<std::string>& codes, MatchMode mode,
                               int tolerance) {
  std::vector<std::uint32_t> idents;
  for (const std::string& code : codes) idents.push_back(ReferencePack(UpperCase1252(code)));
  std::vector<Hit> hits;
  for (std::size_t j = 0; j + 4 <= bytes.size(); ++j) {
    std::uint32_t value = 0;
    // Bytes j..j+3 are taken from the highest down, so the value is little-endian: 01 02 03 04
    // give 0x04030201.
    for (int k = 3; k >= 0; --k) value = value * 256 + static_cast<unsigned char>(bytes[j + k]);
    for (std::uint32_t c = 0; c < idents.size(); ++c) {
      const std::uint32_t ident = idents[c];
      auto hit = [&](bool found, HitKind kind) {
        // Each hit records the offset, the index of the code and the dword read.
        if (found) hits.push_back({j, c, kind, value});
      };
      switch (mode) {
        case MatchMode::Tolerance:
          // Tolerance mode tests each code twice, shifted left five bits as Code and unshifted as
          // Ils, so both can hit at one offset.
          hit(Near(value, ident * 32, tolerance), HitKind::Code);
          hit(Near(value, ident, tolerance), HitKind::Ils);
          break;
        case MatchMode::Ident:
          // The Ident test drops the low five bits of the dword, while the Plain test compares the
          // whole dword.
          hit(value / 32 == ident, HitKind::Ident);
          hit(value == ident, HitKind::Plain);
          break;
        case MatchMode::Airport:
          // Airport drops the low eleven bits, so 469*2048 up to 469*2048+2047 all hit "AB".
          hit(value / 2048 == ident, HitKind::Airport);
          break;
      }
    }
  }
  return hits;
}

std::string ReferenceHitRecords(std::string_view bytes, std::string_view code, int tolerance,
                                std::string_view path, std::int64_t* hits) {
  const std::string upper = UpperCase1252(code);
  const std::uint32_t plain = ReferencePack(upper);
  const std::uint32_t shifted = plain * 32;
  std::string records;
  std::int64_t count = 0;
  for (std::size_t j = 0; j + 4 <= bytes.size(); ++j) {
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) value = value * 256 + static_cast<unsigned char>(bytes[j + k]);
    if (Near(value, shifted, tolerance)) {
      records += CodeHitRecord(upper, path, j);
      ++count;
    }
    if (Near(value, plain, tolerance)) {
      records += IlsHitRecord(upper, path, j);
      ++count;
    }
  }
  // hits may be null when the caller wants only the text.
  if (hits) *hits = count;
  return records;
}

std::string CodeHitRecord(std::string_view upperCode, std::string_view path, std::uint64_t position) {
  // Positions are written in upper-case hexadecimal, such as 0x1A2B, and each record starts with
  // one CRLF and ends with two.
  return "\r\n" + std::string(upperCode) + " found in file " + std::string(path) + " at position " +
         Format("0x%" PRIX64, position) + "\r\n\r\n";
}

std::string IlsHitRecord(std::string_view upperCode, std::string_view path, std::uint64_t position) {
  return "\r\nILS ID " + std::string(upperCode) + " in Runway-record found in file " + std::string(path) +
         " at position " + Format("0x%" PRIX64, position) + "\r\n\r\n";
}

std::string MissingRecord(std::string_view path, std::int64_t lineNumber) {
  return "\r\nFile " + std::string(path) + " in line " + std::to_string(lineNumber) +
         " of list file not found!\r\n";
}

std::string SummaryRecord(std::int64_t occurrences, std::string_view upperCode) {
  return "\r\n\r\n" + std::to_string(occurrences) + " occurences of " + std::string(upperCode) +
         " found ...\r\n";
}

}  // namespace vorlane::testing
