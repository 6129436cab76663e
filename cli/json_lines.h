// Every record as a JSON object on a line of its own, told as it is
// written, in the order of the result files, then a summary object per code:
//   {"code":"EDDF","kind":"code","file":"lib/a.bgl","position":16}
//   {"code":"EDDF","kind":"ils","file":"lib/a.bgl","position":30}
//   {"code":"EDDF","kind":"missing","file":"gone.bgl","line":3}
//   {"code":"EDDF","kind":"summary","occurrences":4,"files":6,"missing":1,"result":"/abs/EDDF.txt","complete":true}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/scan_run.h"

namespace vorlane::cli {

// A JSON string of the bytes: valid UTF-8 as it is, anything else read as
// Windows-1252, which every byte has a character in.
std::string JsonString(std::string_view bytes);

class JsonLines final : public RunObserver {
 public:
  // upperCodes in Windows-1252, in the order of the run's codes. The lines
  // go to stdout.
  explicit JsonLines(const std::vector<std::string>& upperCodes);

  void HitWritten(std::size_t code, const Hit& hit, const std::string& path) override;
  void MissingWritten(std::size_t code, const std::string& path, std::int64_t lineNumber) override;

  // resultPaths: where each code's result file is, for the summary.
  void Summaries(const RunOutcome& outcome, const std::vector<std::string>& resultPaths);

  // Whether every line so far reached stdout; error then holds the first
  // failure's system error code.
  bool ok(int& error) const;

 private:
  void Print(const std::string& line);

  std::vector<std::string> codes_;  // as JSON strings
  int error_ = 0;
  bool failed_ = false;
};

}  // namespace vorlane::cli
