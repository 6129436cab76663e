// Labels a run's hits for the printers that show them (JSON lines, the
// listing): the structure of each file with hits is read through the
// entry's open file, within the size it had when its scan started, once
// however many hits it has, and every hit is handed on with what the reader
// says of the place it sits in. A file without hits is never read again.
#pragma once

#include <optional>
#include <vector>

#include "bgl/file_labeller.h"
#include "bgl/label.h"
#include "run/run_sink.h"
#include "run/sink_list.h"

namespace vorlane::cli {

// A printer of labelled hits; its calls answer as a run sink's do.
class LabelledSink {
 public:
  virtual bool Begin(const EntryStart& entry) = 0;
  virtual bool Missing() = 0;
  virtual bool Take(const Hit& hit, const bgl::Label& label) = 0;
  virtual bool EntryEnds() { return true; }

 protected:
  ~LabelledSink() = default;
};

// Hands on only hits of the classes in `only`, when it names any.
class LabelledHits final : public RunSink {
 public:
  LabelledHits(const std::vector<LabelledSink*>& sinks, const std::vector<bgl::HitClass>& only);

  bool Begin(const EntryStart& entry) override;
  bool Missing() override;
  bool Take(const Hit& hit) override;
  bool EntryEnds() override;

 private:
  // Calls every sink that still takes more; whether one does.
  template <typename Call>
  bool ToEach(Call call);

  SinkList<LabelledSink> sinks_;
  std::vector<bgl::HitClass> only_;
  const File* file_ = nullptr;
  std::uint64_t size_ = 0;
  std::optional<bgl::FileLabeller> labeller_;  // the entry's, from its first hit on
  std::optional<std::uint64_t> labelled_;      // the position of label_
  bgl::Label label_;
};

}  // namespace vorlane::cli
