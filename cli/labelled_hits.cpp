#include "cli/labelled_hits.h"

#include <algorithm>

namespace vorlane::cli {

LabelledHits::LabelledHits(const std::vector<LabelledSink*>& sinks, const std::vector<bgl::HitClass>& only)
    : sinks_(sinks), only_(only) {}

template <typename Call>
bool LabelledHits::ToEach(Call call) {
  sinks_.ForEach(call);
  return sinks_.AnyTaking();
}

bool LabelledHits::Begin(const EntryStart& entry) {
  file_ = entry.file;
  size_ = entry.size;
  labeller_.reset();
  labelled_.reset();
  return ToEach([&entry](LabelledSink& sink) { return sink.Begin(entry); });
}

bool LabelledHits::Missing() {
  return ToEach([](LabelledSink& sink) { return sink.Missing(); });
}

bool LabelledHits::Take(const Hit& hit) {
  // Hits only come from a file that could be read. Several codes may hit
  // one position; its label is made once.
  if (labelled_ != hit.position) {
    if (!labeller_) labeller_.emplace(*file_, size_);
    label_ = labeller_->LabelAt(hit.position);
    labelled_ = hit.position;
  }
  if (!only_.empty() && std::find(only_.begin(), only_.end(), label_.hitClass) == only_.end()) return true;
  return ToEach([&](LabelledSink& sink) { return sink.Take(hit, label_); });
}

bool LabelledHits::EntryEnds() {
  labeller_.reset();  // the entry's file closes now
  return ToEach([](LabelledSink& sink) { return sink.EntryEnds(); });
}

}  // namespace vorlane::cli
