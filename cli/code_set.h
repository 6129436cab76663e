// The codes of one pass, gathered one by one from the command line and from
// codes files: each checked, converted to Windows-1252, and named once.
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

// A code is at most four characters of Windows-1252. Codes alike in upper
// case are one code, named after the first; two codes whose result files
// would share a name, even only in case, are an error, and so is a 65th
// code.
class CodeGatherer {
 public:
  // typed: a code in UTF-8; where: where it was given, for a message ("line
  // 3 of the codes file 'a.txt'"), or empty for the command line. False
  // once the codes cannot be searched for; the first error is kept.
  bool Add(std::string_view typed, std::string_view where = {});

  // The codes, or the error; "no code to search for" when none was added.
  CodeSet Finish();

 private:
  bool Fail(std::string message, std::string_view where);

  CodeSet set_;
  std::vector<std::string> upper_;   // set_.codes in upper case
  std::vector<std::string> folded_;  // their result file names, case folded
};

}  // namespace vorlane::cli
