// Every hit and every missing entry as a JSON object on a line of its own,
// as the run finds them, in the order of the result files' records, then a
// summary object per code. A hit carries its stored dword and what the
// reader of the file structure says of its place, with the keys that apply:
//   {"code":"EDDF","kind":"code","file":"lib/a.bgl","position":216,"value":28806369,
//    "deviation":1,"tag":1,"tag_name":"airport","class":"field","section_type":3,
//    "section":"airport","subsection":0,"record_id":86,"record":"airport",
//    "record_offset":176,"field":"ident","observed":false}
//   {"code":"EDDF","kind":"missing","file":"gone.bgl","line":3}
//   {"code":"EDDF","kind":"summary","occurrences":4,"files":6,"missing":1,"result":"/abs/EDDF.txt","complete":true}
// The tolerance search's hits are of the kinds "code" and "ils", the ident
// search's "ident" and "plain", the airport search's "airport"; only the
// tolerance search's summaries name a result file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/labelled_hits.h"
#include "cli/output.h"
#include "run/scan_run.h"
#include "scan/kernels/targets.h"

namespace vorlane::cli {

// A JSON string of the bytes: valid UTF-8 as it is, anything else read as
// Windows-1252, which every byte has a character in. Every control
// character is escaped, so that the line shows as it is on a terminal.
std::string JsonString(std::string_view bytes);

// Takes no more once a line could not be printed.
class JsonLines final : public LabelledSink {
 public:
  // upperCodes in Windows-1252, in the order of the run's codes, searched
  // for in mode. The lines go to output's stdout.
  JsonLines(const std::vector<std::string>& upperCodes, MatchMode mode, Output& output);

  bool Begin(const EntryStart& entry) override;
  bool Missing() override;
  bool Take(const Hit& hit, const bgl::Label& label) override;

  // walkedAll: false when folders of a walk could not be read, so that no
  // result is complete.
  void Summaries(const RunOutcome& outcome, bool walkedAll);

 private:
  std::vector<std::string> codes_;  // as JSON strings
  std::vector<std::uint32_t> idents_;
  MatchMode mode_;
  Output& output_;
  std::string file_;  // the entry's path, as a JSON string
  std::int64_t lineNumber_ = 0;
};

}  // namespace vorlane::cli
