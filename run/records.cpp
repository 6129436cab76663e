/*
 * Formats each kind of result record from a list of text pieces, joins them into one string and
 * hands it to the sink in a single Write, returning the sink's answer.
 */
#include "run/records.h"

#include <charconv>
#include <initializer_list>
#include <string>

#include "base/number_text.h"

namespace vorlane {
namespace {

constexpr std::string_view kEol = "\r\n";

std::string Decimal(std::int64_t value) {
  // An int64 takes at most 20 characters with its minus sign, so 24 always suffice.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

bool WriteRecord(RecordSink& sink, std::initializer_list<std::string_view> fields) {
  std::string record;
  // Joined first so that the sink receives the record whole in one call.
  for (std::string_view field : fields) record += field;
  return sink.Write(record);
}

}  // namespace

bool WriteMissingFileRecord(RecordSink& sink, std::string_view path, std::int64_t lineNumber) {
  return WriteRecord(sink, {kEol, "File ", path, " in line ", Decimal(lineNumber), " of list file not found!", kEol});
}

bool WriteCodeHitRecord(RecordSink& sink, std::string_view code, std::string_view path,
                        std::uint64_t position) {
  // The position is written through HexNumber, and the record ends with two line ends.
  return WriteRecord(sink, {kEol, code, " found in file ", path, " at position ", HexNumber(position), kEol, kEol});
}

bool WriteIlsHitRecord(RecordSink& sink, std::string_view code, std::string_view path,
                       std::uint64_t position) {
  return WriteRecord(sink, {kEol, "ILS ID ", code, " in Runway-record found in file ", path, " at position ",
                     HexNumber(position), kEol, kEol});
}

// "occurences" is spelt as every result file written so far spells it:
// scripts and stored files search for this line.
bool WriteSummaryRecord(RecordSink& sink, std::int64_t occurrences, std::string_view code) {
  // Starts with two line ends, so a blank line sets the summary apart from the records before it.
  return WriteRecord(sink, {kEol, kEol, Decimal(occurrences), " occurences of ", code, " found ...", kEol});
}

}  // namespace vorlane
