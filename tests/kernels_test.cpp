// Every kernel that this CPU supports against the plain reference kernel, in
// one process: code sets built to reach each filter of each kernel (a rare
// half per range, of one value or more, the key table, the bucket tables of
// every mode with and without outliers, a compare per range, covering
// ranges), random sets of codes
// whose ranges may touch or overlap, every match mode, tolerances from 0 to
// the largest, blocks of every short length at every misalignment, hits
// planted at the edges of every range and at block ends, and sinks that stop
// early.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "scan/dword_search.h"
#include "scan/kernels/hashed_keys.h"
#include "scan/kernels/kernel_choice.h"
#include "scan/match_targets.h"
#include "scan/kernels/search_plan.h"
#include "tests/support/collected_hits.h"
#include "tests/support/reference_scan.h"

namespace vorlane {
namespace {

using testing::CollectedHits;
using testing::ReferencePack;

bool IsReference(const KernelInfo& kernel) { return kernel.name == "scalar"; }

const KernelInfo& Reference() {
  return *std::find_if(SupportedKernels().begin(), SupportedKernels().end(), IsReference);
}

std::vector<KernelInfo> VectorKernels() {
  std::vector<KernelInfo> kernels;
  std::copy_if(SupportedKernels().begin(), SupportedKernels().end(), std::back_inserter(kernels),
               [](const KernelInfo& kernel) { return !IsReference(kernel); });
  return kernels;
}

// A code of a test set: the two targets of the tolerance mode, and the
// ident of the other modes, its plain target's low 21 bits (every ident
// fits). A code of the alphabet has its ident's targets; the sets that reach
// the filters' edges pick targets of any value.
struct TestCode {
  std::uint32_t shifted = 0;
  std::uint32_t plain = 0;
};

constexpr std::uint32_t kIdentBits = (1u << 21) - 1;

TestCode Ident(std::uint32_t ident) { return {ident * 32, ident}; }
TestCode Code(std::string_view upperCode) { return Ident(ReferencePack(upperCode)); }

std::vector<TestCode> Codes(const std::vector<std::string_view>& codes) {
  std::vector<TestCode> set;
  for (const std::string_view code : codes) set.push_back(Code(code));
  return set;
}

TargetSet MakeSet(const std::vector<TestCode>& codes, MatchMode mode, std::uint32_t tolerance) {
  TargetSet set;
  set.mode = mode;
  for (const TestCode& code : codes) {
    if (mode == MatchMode::Tolerance) {
      set.codes.push_back({{{ToleranceRange(code.shifted, tolerance), HitKind::Code},
                            {ToleranceRange(code.plain, tolerance), HitKind::Ils}}});
    } else {
      set.codes.push_back(TargetsOf(code.plain & kIdentBits, mode, 0));
    }
  }
  return set;
}

std::string RandomCode(std::mt19937_64& random, std::size_t length) {
  constexpr std::string_view kAlphabet = " *0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string code;
  for (std::size_t i = 0; i < length; ++i) code += kAlphabet[random() % kAlphabet.size()];
  return code;
}

// count codes of length 4; when mixed, of 0 to 4, with repeats and codes
// whose idents differ by one from another's, so that their ranges touch.
std::vector<TestCode> RandomCodeSet(std::mt19937_64& random, std::size_t count, bool mixed) {
  std::vector<TestCode> set;
  while (set.size() < count) {
    const std::uint64_t pick = random() % 8;
    if (mixed && !set.empty() && pick == 0) {
      set.push_back(set[random() % set.size()]);
    } else if (mixed && !set.empty() && pick == 1) {
      const std::uint32_t ident = set[random() % set.size()].plain;
      set.push_back(Ident(random() % 2 ? ident + 1 : ident - 1));
    } else {
      set.push_back(Code(RandomCode(random, mixed ? random() % 5 : 4)));
    }
  }
  return set;
}

struct SetCase {
  const char* name;
  std::vector<TestCode> codes;
};

// Sets that reach every filter: one or two codes whose ranges have a rare
// half, codes whose halves are common, many codes inside the bucket tables'
// domains and on their edges in every mode, one or two or many ranges
// outside them (wrapping near 0 and 2^32, beyond 2^26, in the first
// bucket, anywhere), neighbours, and equal ranges.
std::vector<SetCase> SetCases() {
  std::mt19937_64 random(11);
  // The ends of the bucket tables' domains and of the first low bucket,
  // each alone in its bucket.
  const std::vector<TestCode> edges = {{(1u << 21) - 1, (1u << 26) - 1},
                                       {1u << 21, 1u << 11},
                                       {(1u << 11) - 1, 1u << 13},
                                       {(1u << 13) - 1, 1u << 26}};
  // The same for the idents of the ident and airport modes.
  std::vector<TestCode> identEdges;
  for (const std::uint32_t ident : {1u, 7u, 8u, 31u, 32u, 2047u, 2048u, 8191u, 8192u, 65535u, 65536u, kIdentBits}) {
    identEdges.push_back(Ident(ident));
  }
  std::vector<TestCode> far;
  for (const std::uint32_t target : {0xFFFFFFFBu, 2u, 0x12340003u, 0x5678FFFDu, 0x4321FFFCu, 0x00ABFFFFu}) {
    far.push_back({target, static_cast<std::uint32_t>(random())});
  }
  std::vector<TestCode> oneOutlier = Codes({"EDDF", "KPDX", "ZZZZ"});
  oneOutlier.push_back({0xFFFFFFF0, 0xFFFFFFF0});
  std::vector<TestCode> twoOutliers = oneOutlier;
  twoOutliers.push_back({0x7FFFFFFF, 0x7FFFFFFF});
  // Idents so small that every mode's range lies in the first bucket.
  std::vector<TestCode> smallIdents[3] = {Codes({"EDDF", "KPDX", "ZZZZ"}), Codes({"EDDF", "KPDX", "ZZZZ"}),
                                          Codes({"EDDF", "KPDX", "ZZZZ"})};
  smallIdents[0].push_back(Ident(1));
  smallIdents[1].insert(smallIdents[1].end(), {Ident(1), Ident(5)});
  smallIdents[2].insert(smallIdents[2].end(), {Ident(1), Ident(3), Ident(5), Ident(7)});
  const std::uint32_t eddf = ReferencePack("EDDF");
  return {
      {"EDDF", Codes({"EDDF"})},
      {"A", Codes({"A"})},
      {"empty", Codes({""})},
      {"EDDF KPDX", Codes({"EDDF", "KPDX"})},
      {"A B", Codes({"A", "B"})},
      {"4 codes", Codes({"EDDF", "KPDX", "LOWW", "ZZZZ"})},
      {"EDDF twice", Codes({"EDDF", "EDDF"})},
      {"EDDF and its neighbours", {Ident(eddf), Ident(eddf + 1), Ident(eddf - 1), Ident(eddf + 2)}},
      {"equal targets", {{0x00ABCDEF, 0x00ABCDEF}}},
      {"pairs where halves wrap", {{0x12340003, 0x5678FFFD}, {0x4321FFFC, 0x00ABFFFF}}},
      {"one of each length", Codes({"", "Z", "9Q", "FFM", "KPDX"})},
      {"8 codes", RandomCodeSet(random, 8, false)},
      {"one outlier", oneOutlier},
      {"two outliers", twoOutliers},
      {"a small ident", smallIdents[0]},
      {"two small idents", smallIdents[1]},
      {"four small idents", smallIdents[2]},
      {"domain edges", edges},
      {"ident domain edges", identEdges},
      {"far targets", far},
      {"64 mixed codes", RandomCodeSet(random, 64, true)},
      {"64 codes", RandomCodeSet(random, 64, false)},
  };
}

constexpr std::uint32_t kTolerances[] = {0, 1, 2, 5, 9, 15, 16, 100, 4096, 4097, 40000, kMaxTolerance};

struct SearchCase {
  MatchMode mode;
  std::uint32_t tolerance;
};

// The tolerance mode at each of the tolerances, then the other modes.
std::vector<SearchCase> Searches(std::span<const std::uint32_t> tolerances) {
  std::vector<SearchCase> searches;
  for (const std::uint32_t tolerance : tolerances) searches.push_back({MatchMode::Tolerance, tolerance});
  searches.push_back({MatchMode::Ident, 0});
  searches.push_back({MatchMode::Airport, 0});
  return searches;
}

std::string Describe(const SearchCase& search) {
  switch (search.mode) {
    case MatchMode::Tolerance: return "tolerance " + std::to_string(search.tolerance);
    case MatchMode::Ident: return "ident mode";
    case MatchMode::Airport: return "airport mode";
  }
  return "";
}

// A block of dwords + 3 bytes at the given misalignment, allocated to end
// exactly where the block does, so that AddressSanitizer sees any overread.
class Block {
 public:
  Block(std::size_t dwords, std::size_t misalignment, std::uint8_t byte = 0)
      : storage_(misalignment + dwords + 3, byte), misalignment_(misalignment), dwords_(dwords) {}
  std::uint8_t* data() { return storage_.data() + misalignment_; }
  std::size_t dwords() const { return dwords_; }
  std::size_t bytes() const { return dwords_ + 3; }

 private:
  std::vector<std::uint8_t> storage_;
  std::size_t misalignment_;
  std::size_t dwords_;
};

void Put(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A value near a random range of the set: near its middle, or on either
// side of either end.
std::uint32_t NearRange(std::mt19937_64& random, const TargetSet& set) {
  const CodeTargets& code = set.codes[random() % set.codes.size()];
  const DwordRange& range = code.ranges[random() % code.ranges.size()].values;
  const std::uint32_t half = range.span / 2;
  const std::uint32_t reach = std::min<std::uint32_t>(half, 12) + 2;
  const std::uint32_t edge = half + 2 - random() % 4;
  const std::uint32_t deviation = random() % 2 ? static_cast<std::uint32_t>(random() % (2 * reach + 1)) - reach
                                               : (random() % 2 ? edge : -edge);
  return range.low + half + deviation;
}

// Stretches of what scenery holds (random bytes, zero runs, FF runs, small
// integers), with values near the ranges planted at random offsets and in
// the last dwords, where a vector step runs out.
void Fill(Block& block, std::mt19937_64& random, const TargetSet& set) {
  std::uint8_t* data = block.data();
  for (std::size_t i = 0; i < block.bytes();) {
    const std::size_t run = std::min<std::size_t>(block.bytes() - i, 1 + random() % 24);
    const std::uint64_t kind = random() % 5;
    for (std::size_t k = 0; k < run; ++k) {
      switch (kind) {
        case 0: data[i + k] = 0; break;
        case 1: data[i + k] = 0xFF; break;
        case 2: data[i + k] = k % 4 == 0 ? static_cast<std::uint8_t>(random() % 16) : 0; break;
        default: data[i + k] = static_cast<std::uint8_t>(random()); break;
      }
    }
    i += run;
  }
  if (block.dwords() == 0) return;
  const std::size_t plants = 1 + block.bytes() / 16;
  for (std::size_t k = 0; k < plants; ++k) Put(data + random() % block.dwords(), NearRange(random, set));
  Put(data + block.dwords() - 1, NearRange(random, set));
}

std::vector<Hit> Search(DwordSearch& search, Block& block, std::uint64_t base) {
  CollectedHits hits;
  EXPECT_TRUE(search.Search(block.data(), block.dwords(), base, hits));
  return hits.hits;
}

class KernelTest : public ::testing::TestWithParam<KernelInfo> {};

// The sets and searches below reach every filter that the kernel has, with
// the bucket tables of every mode, and every count of outlier ranges, so
// that the comparisons cover them all.
TEST_P(KernelTest, TheCasesReachEveryFilter) {
  std::set<std::string> reached;
  for (const SetCase& setCase : SetCases()) {
    for (const SearchCase& search : Searches(kTolerances)) {
      const SearchPlan plan(MakeSet(setCase.codes, search.mode, search.tolerance), GetParam().shape);
      const std::string domains = plan.buckets.domains == kRegionDomains ? "region " : "";
      switch (plan.filter) {
        case FilterKind::Halves:
          reached.insert((plan.singleHalves ? "single halves " : "halves ") + std::to_string(plan.halves.size()));
          break;
        case FilterKind::Keys: reached.insert("keys"); break;
        case FilterKind::Buckets:
          reached.insert(domains + "buckets " + std::to_string(plan.buckets.outliers.size()));
          break;
        case FilterKind::Ranges: reached.insert("ranges " + std::to_string(plan.ranges.size())); break;
      }
    }
  }
  std::set<std::string> expected = {"halves 1", "halves 2", "single halves 1", "single halves 2",
                                    "ranges 1", "ranges 2", "ranges 4", "ranges 8"};
  for (const std::size_t count : {4, 8}) {
    if (GetParam().shape.maxHalves >= count) expected.insert("halves " + std::to_string(count));
    if (GetParam().shape.maxSingleHalves >= count) expected.insert("single halves " + std::to_string(count));
  }
  if (GetParam().shape.keySlotsLog2 > 0) expected.insert("keys");
  if (GetParam().shape.layout.tableLog2 > 0) {
    expected.insert({"buckets 0", "buckets 1", "buckets 2", "buckets 4"});
    expected.insert({"region buckets 0", "region buckets 1", "region buckets 2", "region buckets 4"});
  }
  for (const std::string& filter : expected) EXPECT_TRUE(reached.count(filter)) << filter;
}

TEST_P(KernelTest, ShortBlocksOfEveryLengthAndAlignmentMatchTheReference) {
  std::mt19937_64 random(4);
  for (const SetCase& setCase : SetCases()) {
    for (const SearchCase& search : Searches(kTolerances)) {
      const TargetSet set = MakeSet(setCase.codes, search.mode, search.tolerance);
      DwordSearch kernel(set, GetParam()), reference(set, Reference());
      for (std::size_t dwords = 0; dwords <= 200; ++dwords) {
        Block block(dwords, random() % 64);
        Fill(block, random, set);
        ASSERT_EQ(Search(kernel, block, 1000), Search(reference, block, 1000))
            << setCase.name << ", " << Describe(search) << ", " << dwords << " dwords";
      }
    }
  }
}

TEST_P(KernelTest, LargeBlocksMatchTheReference) {
  std::mt19937_64 random(5);
  for (const SetCase& setCase : SetCases()) {
    for (const SearchCase& search : Searches(std::array{0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u})) {
      const TargetSet set = MakeSet(setCase.codes, search.mode, search.tolerance);
      DwordSearch kernel(set, GetParam()), reference(set, Reference());
      for (const std::size_t dwords : {std::size_t{4099}, std::size_t{(256 << 10) + 5}}) {
        Block block(dwords, random() % 64);
        Fill(block, random, set);
        const std::uint64_t base = std::uint64_t{5} << 32;  // positions beyond 4 GiB
        ASSERT_EQ(Search(kernel, block, base), Search(reference, block, base))
            << setCase.name << ", " << Describe(search) << ", " << dwords << " dwords";
      }
    }
  }
}

// Random sets of 1, 2, 8 and 64 codes in every mode, of four letters as most
// idents are, or of any length with repeats and neighbours.
TEST_P(KernelTest, RandomCodeSetsMatchTheReference) {
  std::mt19937_64 random(6);
  for (int round = 0; round < 240; ++round) {
    const std::size_t counts[] = {1, 2, 8, 64};
    const std::vector<TestCode> codes = RandomCodeSet(random, counts[round % 4], round % 8 >= 4);
    const MatchMode modes[] = {MatchMode::Tolerance, MatchMode::Ident, MatchMode::Airport};
    const SearchCase search{modes[round / 8 % 3], static_cast<std::uint32_t>(random() % 10)};
    const TargetSet set = MakeSet(codes, search.mode, search.tolerance);
    DwordSearch kernel(set, GetParam()), reference(set, Reference());
    Block block(20000 + random() % 200, random() % 64);
    Fill(block, random, set);
    ASSERT_EQ(Search(kernel, block, 0), Search(reference, block, 0))
        << "round " << round << ", " << codes.size() << " codes, " << Describe(search);
  }
}

// Zero bytes for the empty code hit at every dword in every mode, and FF
// bytes one below 2^32 at tolerance 1: nothing may be dropped or reported
// twice where steps meet.
TEST_P(KernelTest, EveryDwordHitsOnRunsNearTheEmptyCode) {
  std::mt19937_64 random(7);
  const struct {
    std::uint8_t byte;
    SearchCase search;
    std::size_t hitsPerDword;
  } runs[] = {{0x00, {MatchMode::Tolerance, 0}, 2},
              {0xFF, {MatchMode::Tolerance, 1}, 2},
              {0x00, {MatchMode::Ident, 0}, 2},
              {0x00, {MatchMode::Airport, 0}, 1}};
  for (const auto& run : runs) {
    for (const std::size_t count : {1, 8, 64}) {
      std::vector<TestCode> codes = RandomCodeSet(random, count - 1, false);
      codes.insert(codes.begin() + static_cast<std::ptrdiff_t>(random() % count), Code(""));
      const TargetSet set = MakeSet(codes, run.search.mode, run.search.tolerance);
      DwordSearch kernel(set, GetParam()), reference(set, Reference());
      for (const std::size_t dwords : {0, 1, 15, 16, 17, 63, 64, 65, 300, 70000}) {
        Block block(dwords, 1, run.byte);
        const std::vector<Hit> hits = Search(kernel, block, 0);
        const std::string what = "byte " + std::to_string(run.byte) + ", " + Describe(run.search) + ", " +
                                 std::to_string(count) + " codes";
        EXPECT_EQ(hits.size(), run.hitsPerDword * dwords) << what;
        ASSERT_EQ(hits, Search(reference, block, 0)) << what;
      }
    }
  }
}

// A sink that stops at its k-th hit gets exactly the reference's first k hits,
// and the search says that it stopped; with fewer hits it runs to the end.
TEST_P(KernelTest, StopsAtTheHitThatTheSinkRefuses) {
  std::mt19937_64 random(8);
  for (const SetCase& setCase : SetCases()) {
    for (const SearchCase& search : Searches(std::array{1u})) {
      const TargetSet set = MakeSet(setCase.codes, search.mode, search.tolerance);
      DwordSearch kernel(set, GetParam()), reference(set, Reference());
      // Every stop is a search of its own, so the block is kept short; it
      // still spans several of the widest kernel's steps and a tail.
      Block block(700, random() % 64);
      Fill(block, random, set);
      const std::vector<Hit> all = Search(reference, block, 0);
      for (std::size_t stopAt = 1; stopAt <= all.size() + 1; ++stopAt) {
        CollectedHits hits(stopAt);
        const bool completed = kernel.Search(block.data(), block.dwords(), 0, hits);
        const std::size_t expected = std::min(stopAt, all.size());
        ASSERT_EQ(hits.hits, std::vector<Hit>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(expected)))
            << setCase.name << ", " << Describe(search) << ", stopping at hit " << stopAt;
        EXPECT_EQ(completed, stopAt > all.size())
            << setCase.name << ", " << Describe(search) << ", stopping at hit " << stopAt;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Supported, KernelTest, ::testing::ValuesIn(VectorKernels()),
                         [](const ::testing::TestParamInfo<KernelInfo>& info) {
                           return std::string(info.param.name);
                         });
// A CPU without vector kernels has nothing to compare.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KernelTest);

// Every value of every half has the slot its hash names, halves that share
// values included, and no other value is found there; more values than the
// table takes, none.
TEST(HashedKeys, EveryValueOfEveryHalfIsFoundAndNoOther) {
  const struct {
    std::vector<HalfRange> halves;
    bool fits;
  } cases[] = {
      {{{0x5A17, 0}}, true},
      {{{100, 5}, {100, 5}, {300, 0}}, true},  // the second half adds nothing, the third one value
      {{{0xFFFE, 3}, {7, 0}, {0x8000, 1}}, true},  // wraps around 2^16
      {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}, true},
      {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}, false},
      {{{40, 8}}, false},
  };
  for (const auto& c : cases) {
    const std::optional<HashedKeys> keys = HashKeys(c.halves, 6, 8);
    ASSERT_EQ(keys.has_value(), c.fits) << c.halves.size() << " halves";
    if (!keys) continue;
    std::set<std::uint16_t> values;
    for (const HalfRange& half : c.halves) {
      for (std::uint32_t k = 0; k <= half.span; ++k) values.insert(static_cast<std::uint16_t>(half.base + k));
    }
    for (std::uint32_t v = 0; v <= 0xFFFF; ++v) {
      const unsigned slot = static_cast<std::uint16_t>(v * keys->multiplier) >> (16 - keys->slotsLog2);
      EXPECT_EQ(keys->slots[slot] == v, values.count(static_cast<std::uint16_t>(v)) == 1) << v;
    }
  }
}

// The reference itself, on hand-placed values: every code in the set's
// order, each code's ranges in their order, equal and touching ranges
// reported for each code, the wrap around 2^32, nothing just outside a
// range, and the dword's value with each hit.
TEST(ReferenceKernel, ReportsEachCodeInOrderAtOnePosition) {
  const std::uint32_t eddf = ReferencePack("EDDF");
  const struct {
    const char* name;
    TargetSet set;
    std::vector<std::uint32_t> values;  // one dword at each of the positions 50, 54, ...
    std::vector<Hit> expected;
  } cases[] = {
      {"tolerance 2",
       MakeSet({{100, 7}, {7, 100}, {100, 7}, {0, 0}}, MatchMode::Tolerance, 2),
       {102,          // shifted of codes 0 and 2, plain of code 1
        0xFFFFFFFE,   // 0 - 2: both targets of code 3
        103,          // just outside every target
        5},           // plain of codes 0 and 2, shifted of code 1
       {{50, 0, HitKind::Code, 102}, {50, 1, HitKind::Ils, 102}, {50, 2, HitKind::Code, 102},
        {54, 3, HitKind::Code, 0xFFFFFFFE}, {54, 3, HitKind::Ils, 0xFFFFFFFE},
        {62, 0, HitKind::Ils, 5}, {62, 1, HitKind::Code, 5}, {62, 2, HitKind::Ils, 5}}},
      {"ident, EDDF and the idents around it",
       MakeSet({Ident(eddf), Ident(eddf + 1), Ident(eddf), Ident(eddf - 1)}, MatchMode::Ident, 0),
       {eddf * 32 + 31,     // the last type tag of EDDF
        (eddf + 1) * 32,    // the first of the next ident
        eddf,               // EDDF plain
        eddf * 32 - 1,      // the last type tag of the ident before
        (eddf + 2) * 32,    // no code's
        eddf + 1},          // the next ident plain
       {{50, 0, HitKind::Ident, eddf * 32 + 31}, {50, 2, HitKind::Ident, eddf * 32 + 31},
        {54, 1, HitKind::Ident, (eddf + 1) * 32},
        {58, 0, HitKind::Plain, eddf}, {58, 2, HitKind::Plain, eddf},
        {62, 3, HitKind::Ident, eddf * 32 - 1},
        {70, 1, HitKind::Plain, eddf + 1}}},
      {"airport, EDDF and the next ident",
       MakeSet({Ident(eddf), Ident(eddf + 1)}, MatchMode::Airport, 0),
       {eddf * 2048 + 896,   // EDDF in region LK
        eddf * 2048 - 1,     // the ident before's last region
        (eddf + 1) * 2048,   // the next ident's first region
        eddf * 32 + 1},      // EDDF's ident dword, no airport dword
       {{50, 0, HitKind::Airport, eddf * 2048 + 896}, {58, 1, HitKind::Airport, (eddf + 1) * 2048}}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes(4 * c.values.size() + 3, 0x40);
    for (std::size_t k = 0; k < c.values.size(); ++k) Put(bytes.data() + 4 * k, c.values[k]);
    DwordSearch reference(c.set, Reference());
    CollectedHits hits;
    EXPECT_TRUE(reference.Search(bytes.data(), bytes.size() - 3, 50, hits));
    EXPECT_EQ(hits.hits, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace vorlane
