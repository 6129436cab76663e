// A hit sink that keeps every hit it is handed, and tells the search to stop
// once it holds stopAt of them.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "scan/kernels/hit.h"

namespace vorlane::testing {

class CollectedHits final : public HitSink {
 public:
  explicit CollectedHits(std::size_t stopAt = std::numeric_limits<std::size_t>::max()) : stopAt_(stopAt) {}

  bool Take(const Hit& hit) override {
    hits.push_back(hit);
    return hits.size() < stopAt_;
  }

  std::vector<Hit> hits;

 private:
  std::size_t stopAt_;
};

}  // namespace vorlane::testing
