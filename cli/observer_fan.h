// Tells several observers of a run what the run tells, in the order they
// were added.
#pragma once

#include <vector>

#include "run/scan_run.h"

namespace vorlane::cli {

class ObserverFan final : public RunObserver {
 public:
  void Add(RunObserver& observer) { observers_.push_back(&observer); }

  void EntryStarts(std::int64_t index, const std::string& path) override;
  void HitWritten(std::size_t code, const Hit& hit, const std::string& path) override;
  void Searched(std::uint64_t end) override;
  void MissingWritten(std::size_t code, const std::string& path, std::int64_t lineNumber) override;

 private:
  std::vector<RunObserver*> observers_;
};

}  // namespace vorlane::cli
