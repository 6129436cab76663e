// Where a run writes: hands every entry, as the reading side gives it, to
// each of the run's sinks that still takes more, and counts what it hands
// on. Between two hits, and before each entry, a stop request ends the
// writing.
#pragma once

#include <cstdint>
#include <vector>

#include "run/run_sink.h"
#include "run/scan_ahead.h"
#include "run/sink_list.h"
#include "run/stop_request.h"

namespace vorlane {

class RunWriter final : public EntryWriter, public HitSink {
 public:
  // codes: how many codes the hits are of.
  RunWriter(const std::vector<RunSink*>& sinks, std::size_t codes, const StopRequest& stop);

  void Begin(const EntryStart& entry) override;
  bool Missing() override;
  HitSink& Hits() override { return *this; }

  bool Take(const Hit& hit) override;
  bool Searched(std::uint64_t end) override;

  // The entry begun last has ended.
  void EntryEnds();

  // Whether a sink that keeps the run going still takes more, and no stop
  // is asked for.
  bool Accepting() const;

  std::int64_t entries() const { return entries_; }
  std::int64_t missing() const { return missing_; }
  // The hits of each code handed on.
  const std::vector<std::int64_t>& found() const { return found_; }

 private:
  // Calls every sink that still takes more, until a stop is asked for;
  // Accepting().
  template <typename Call>
  bool ToEach(Call call);

  SinkList<RunSink> sinks_;
  const StopRequest& stop_;
  std::int64_t entries_ = 0;
  std::int64_t missing_ = 0;
  std::vector<std::int64_t> found_;
};

}  // namespace vorlane
