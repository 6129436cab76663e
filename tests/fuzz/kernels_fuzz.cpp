// Every kernel this CPU supports, on arbitrary bytes, codes, match modes and
// tolerance: it reads only the dwords' bytes and reports exactly the hits of
// the plain reference kernel, in its order, also when the sink stops it
// early.
//
// Input: a count byte (1 + its low six bits codes; its top two bits the
// search: 00 the tolerance mode with two arbitrary targets per code, 10 the
// tolerance mode, 01 the ident mode, 11 the airport mode, each of these
// three with packed idents), the tolerance (four bytes, little-endian; below
// 10 unless the first of them is 0xC0 or more), the hit at which the sink
// stops (two bytes; 0: never), eight bytes per code, then the data.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "scan/dword_search.h"
#include "scan/kernels/kernel_choice.h"
#include "scan/match_targets.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using vorlane::fuzz::Require;

std::uint32_t Read32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

constexpr std::uint32_t kMaxIdent = 2085135;  // ZZZZ

class CollectedHits final : public vorlane::HitSink {
 public:
  explicit CollectedHits(std::size_t stopAt) : stopAt_(stopAt) {}
  bool Take(const vorlane::Hit& hit) override {
    Require(stopAt_ == 0 || hits.size() < stopAt_, "no hit after the sink said stop");
    hits.push_back(hit);
    return stopAt_ == 0 || hits.size() < stopAt_;
  }
  std::vector<vorlane::Hit> hits;

 private:
  std::size_t stopAt_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 7;
  if (size < kHeader) return 0;
  const std::size_t codes = 1 + (data[0] & 63);
  const bool packed = data[0] & 0x80;
  vorlane::MatchMode mode = vorlane::MatchMode::Tolerance;
  if (data[0] & 0x40) mode = packed ? vorlane::MatchMode::Airport : vorlane::MatchMode::Ident;
  std::uint32_t tolerance = Read32(data + 1);
  tolerance = data[1] >= 0xC0 ? tolerance % (vorlane::kMaxTolerance + 1) : tolerance % 10;
  const std::size_t stopAt = data[5] | std::size_t{data[6]} << 8;
  if (size < kHeader + 8 * codes + 4) return 0;
  vorlane::TargetSet set;
  set.mode = mode;
  for (std::size_t c = 0; c < codes; ++c) {
    const std::uint8_t* p = data + kHeader + 8 * c;
    if (packed || mode != vorlane::MatchMode::Tolerance) {
      set.codes.push_back(vorlane::TargetsOf(Read32(p) % (kMaxIdent + 1), mode, tolerance));
    } else {
      set.codes.push_back({{{vorlane::ToleranceRange(Read32(p), tolerance), vorlane::HitKind::Code},
                            {vorlane::ToleranceRange(Read32(p + 4), tolerance), vorlane::HitKind::Ils}}});
    }
  }
  const std::size_t offset = kHeader + 8 * codes;
  const std::size_t dwords = size - offset - 3;

  // An exactly sized heap copy, so that AddressSanitizer sees any access
  // beyond the dwords' bytes.
  const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[dwords + 3]);
  std::memcpy(bytes.get(), data + offset, dwords + 3);
  const std::uint64_t base = std::uint64_t{Read32(data + 1)} << 8;

  const std::vector<vorlane::KernelInfo>& kernels = vorlane::SupportedKernels();
  CollectedHits reference(0);
  vorlane::DwordSearch(set, kernels.front()).Search(bytes.get(), dwords, base, reference);
  for (const vorlane::KernelInfo& kernel : kernels) {
    vorlane::DwordSearch search(set, kernel);
    CollectedHits all(0);
    Require(search.Search(bytes.get(), dwords, base, all), "a sink that never stops is never refused");
    Require(all.hits == reference.hits, "the reference's hits in its order");
    if (stopAt == 0) continue;
    CollectedHits some(stopAt);
    const bool completed = search.Search(bytes.get(), dwords, base, some);
    const std::size_t expected = std::min(stopAt, reference.hits.size());
    Require(completed == (stopAt > reference.hits.size()), "stopped exactly when the sink said so");
    const std::vector<vorlane::Hit> first(reference.hits.begin(),
                                          reference.hits.begin() + static_cast<std::ptrdiff_t>(expected));
    Require(some.hits == first, "the reference's first hits up to the stop");
  }
  return 0;
}
