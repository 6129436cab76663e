// The codes of one pass, gathered from the command line and a codes file:
// each checked, converted to Windows-1252, and named once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlane::cli {

inline constexpr std::size_t kMaxCodes = 64;

struct CodeSet {
  std::vector<std::string> codes;     // Windows-1252, in the order first given; no two alike in upper case
  std::vector<std::string> warnings;  // one line each, for codes that hold characters no ident holds
  std::string error;                  // when not empty, the codes cannot be searched for
};

// typed: the codes as given, in UTF-8. A code is at most four characters of
// Windows-1252. Codes alike in upper case are one code, named after the
// first; two codes whose result files would share a name, even only in
// case, are an error.
CodeSet GatherCodes(const std::vector<std::string>& typed);

// The lines of a codes file: CR LF or LF ends a line, a UTF-8 byte-order
// mark at the start is skipped, and empty lines are skipped.
std::vector<std::string> CodeLines(std::string_view text);

}  // namespace vorlane::cli
