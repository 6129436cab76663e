/*
 * Fans each entry event out to the sinks through a SinkList, which stops telling a sink once it
 * answers false, and counts entries, missing entries and each code's hits. A stop signal is
 * checked before every sink, and each call returns Accepting.
 */
#include "run/run_writer.h"

namespace vorlane {

RunWriter::RunWriter(const std::vector<RunSink*>& sinks, std::size_t codes, const StopRequest& stop)
    : sinks_(sinks), stop_(stop), found_(codes, 0) {}

template <typename Call>
bool RunWriter::ToEach(Call call) {
  sinks_.ForEach(call, [this] { return stop_.signal() != 0; });
  return Accepting();
}

void RunWriter::Begin(const EntryStart& entry) {
  ++entries_;
  ToEach([&entry](RunSink& sink) { return sink.Begin(entry); });
}

bool RunWriter::Missing() {
  ++missing_;
  return ToEach([](RunSink& sink) { return sink.Missing(); });
}

bool RunWriter::Take(const Hit& hit) {
  // Checked first, so a hit no sink is offered is not counted in found_.
  if (!Accepting()) return false;
  ++found_[hit.code];
  return ToEach([&hit](RunSink& sink) { return sink.Take(hit); });
}

bool RunWriter::Searched(std::uint64_t end) {
  return ToEach([end](RunSink& sink) { return sink.Searched(end); });
}

void RunWriter::EntryEnds() {
  ToEach([](RunSink& sink) { return sink.EntryEnds(); });
}

bool RunWriter::Accepting() const {
  return stop_.signal() == 0 && sinks_.AnyTaking([](const RunSink& sink) { return sink.KeepsRunGoing(); });
}

}  // namespace vorlane
