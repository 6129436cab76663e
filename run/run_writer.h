// Where a run writes: the entries' records, each into the result file of its
// code, told to the run's observer as they go. Between two records a stop
// request ends the writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/stop_request.h"
#include "run/scan_ahead.h"
#include "run/result_file.h"

namespace vorlane {

class RunObserver;

// One code's result file and what the run has written into it.
struct CodeOutput {
  ResultFile file;
  std::string upperCode;
  std::string resultPath;
  std::int64_t occurrences = 0;
};

class RunWriter final : public EntryWriter, public HitSink {
 public:
  RunWriter(std::vector<CodeOutput>& outputs, const StopRequest& stop, RunObserver& observer)
      : outputs_(outputs), stop_(stop), observer_(observer) {}

  void Begin(const EntryStart& entry) override;
  bool Missing() override;
  HitSink& Hits() override { return *this; }

  bool Take(const Hit& hit) override;
  bool Searched(std::uint64_t end) override;

  // Whether a record may still reach some result file.
  bool Accepting() const;

  std::int64_t entries() const { return entries_; }
  std::int64_t missing() const { return missing_; }

 private:
  std::vector<CodeOutput>& outputs_;
  const StopRequest& stop_;
  RunObserver& observer_;
  std::string path_;
  std::int64_t index_ = 0;
  std::int64_t entries_ = 0;
  std::int64_t missing_ = 0;
};

}  // namespace vorlane
