// Every hit and every missing entry as a JSON object on a line of its own,
// as the run finds them, in the order of the result files' records, then a
// summary object per code:
//   {"code":"EDDF","kind":"code","file":"lib/a.bgl","position":16}
//   {"code":"EDDF","kind":"ils","file":"lib/a.bgl","position":30}
//   {"code":"EDDF","kind":"missing","file":"gone.bgl","line":3}
//   {"code":"EDDF","kind":"summary","occurrences":4,"files":6,"missing":1,"result":"/abs/EDDF.txt","complete":true}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "run/run_sink.h"
#include "run/scan_run.h"

namespace vorlane::cli {

// A JSON string of the bytes: valid UTF-8 as it is, anything else read as
// Windows-1252, which every byte has a character in. Every control
// character is escaped, so that the line shows as it is on a terminal.
std::string JsonString(std::string_view bytes);

// Takes no more once a line could not be printed.
class JsonLines final : public RunSink {
 public:
  // upperCodes in Windows-1252, in the order of the run's codes. The lines
  // go to output's stdout.
  JsonLines(const std::vector<std::string>& upperCodes, Output& output);

  bool Begin(const EntryStart& entry) override;
  bool Missing() override;
  bool Take(const Hit& hit) override;

  // walkedAll: false when folders of a walk could not be read, so that no
  // result is complete.
  void Summaries(const RunOutcome& outcome, bool walkedAll);

 private:
  std::vector<std::string> codes_;  // as JSON strings
  Output& output_;
  std::string file_;  // the entry's path, as a JSON string
  std::int64_t lineNumber_ = 0;
};

}  // namespace vorlane::cli
