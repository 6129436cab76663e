// The result files of a run, as one of its sinks: each code's file, created
// (or emptied) when the run starts, takes the code's records as the run
// finds them, and its summary once the run has gone through every entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/file.h"
#include "run/result_file.h"
#include "run/run_sink.h"
#include "run/stop_request.h"

namespace vorlane {

class ResultFiles final : public RunSink {
 public:
  // paths and upperCodes: for each code, where its file goes and the code
  // as the records show it. A file that is the list file or where the
  // program's output goes is never written (see ResultFile::Create).
  ResultFiles(const std::vector<std::string>& paths, const std::vector<std::string>& upperCodes,
              const std::optional<FileId>& listFile, const std::vector<FileId>& outputStreams,
              const StopRequest& stop);

  bool Begin(const EntryStart& entry) override;
  bool Missing() override;
  bool Take(const Hit& hit) override;
  bool Searched(std::uint64_t end) override;
  bool EntryEnds() override { return Taking(); }

  // Whether some file still takes records.
  bool Taking() const;

  // The files' identities, to recognise them among the entries.
  std::vector<FileId> ids() const;

  // Writes each summary into a file that took every record.
  void WriteSummaries();

  struct Code {
    ResultFile file;
    std::string upperCode;
    std::string path;
    std::int64_t occurrences = 0;  // the hit records formed
    bool summarised = false;
  };
  const std::vector<Code>& codes() const { return codes_; }

 private:
  std::vector<Code> codes_;
  const StopRequest& stop_;
  std::string path_;
  std::int64_t lineNumber_ = 0;
};

}  // namespace vorlane
