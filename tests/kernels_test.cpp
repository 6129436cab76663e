// Every kernel that this CPU supports against the plain reference kernel, in
// one process: code sets built to reach each filter of each kernel (a rare
// half per target, the bucket tables with and without outliers, a compare
// per target, covering ranges), random sets of codes, tolerances from 0 to
// the largest, blocks of every short length at every misalignment, hits
// planted near every target and at block ends, and sinks that stop early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "scan/dword_search.h"
#include "scan/kernels/kernel_choice.h"
#include "scan/kernels/search_plan.h"
#include "tests/support/reference_scan.h"

namespace vorlane {
namespace {

using testing::ReferencePack;

using HitTuple = std::tuple<std::uint64_t, std::uint32_t, HitKind>;

// Keeps every hit; tells the search to stop once it holds stopAt of them.
class CollectedHits final : public HitSink {
 public:
  explicit CollectedHits(std::size_t stopAt = std::numeric_limits<std::size_t>::max()) : stopAt_(stopAt) {}

  bool Take(const Hit& hit) override {
    hits.emplace_back(hit.position, hit.code, hit.kind);
    return hits.size() < stopAt_;
  }

  std::vector<HitTuple> hits;

 private:
  std::size_t stopAt_;
};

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

CodeTargets Code(std::string_view upperCode) {
  const std::uint32_t ident = ReferencePack(upperCode);
  return {ident * 32, ident};
}

TargetSet CodeSet(const std::vector<std::string_view>& codes) {
  TargetSet set;
  for (const std::string_view code : codes) set.codes.push_back(Code(code));
  return set;
}

std::string RandomCode(std::mt19937_64& random, std::size_t length) {
  constexpr std::string_view kAlphabet = " *0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string code;
  for (std::size_t i = 0; i < length; ++i) code += kAlphabet[random() % kAlphabet.size()];
  return code;
}

// count codes of length 4, or of 0 to 4 with repeats when mixed.
TargetSet RandomCodeSet(std::mt19937_64& random, std::size_t count, bool mixed) {
  TargetSet set;
  while (set.codes.size() < count) {
    if (mixed && !set.codes.empty() && random() % 8 == 0) {
      set.codes.push_back(set.codes[random() % set.codes.size()]);
    } else {
      set.codes.push_back(Code(RandomCode(random, mixed ? random() % 5 : 4)));
    }
  }
  return set;
}

struct SetCase {
  const char* name;
  TargetSet set;
};

// Sets that reach every filter: one or two codes whose targets have a rare
// half, codes whose halves are common, many codes inside the bucket tables'
// domains and on their edges, one or two or many targets outside them
// (wrapping near 0 and 2^32, beyond 2^26, anywhere), and equal targets.
std::vector<SetCase> SetCases() {
  std::mt19937_64 random(11);
  // The ends of the bucket tables' domains and of the first low bucket, each
  // alone in its bucket.
  const TargetSet edges{{{(1u << 21) - 1, (1u << 26) - 1},
                         {1u << 21, 1u << 11},
                         {(1u << 11) - 1, 1u << 13},
                         {(1u << 13) - 1, 1u << 26}},
                        0};
  TargetSet far;
  for (const std::uint32_t target : {0xFFFFFFFBu, 2u, 0x12340003u, 0x5678FFFDu, 0x4321FFFCu, 0x00ABFFFFu}) {
    far.codes.push_back({target, static_cast<std::uint32_t>(random())});
  }
  TargetSet oneOutlier = CodeSet({"EDDF", "KPDX", "ZZZZ"});
  oneOutlier.codes.push_back({0xFFFFFFF0, 0xFFFFFFF0});
  TargetSet twoOutliers = oneOutlier;
  twoOutliers.codes.push_back({0x7FFFFFFF, 0x7FFFFFFF});
  return {
      {"EDDF", CodeSet({"EDDF"})},
      {"A", CodeSet({"A"})},
      {"empty", CodeSet({""})},
      {"EDDF KPDX", CodeSet({"EDDF", "KPDX"})},
      {"A B", CodeSet({"A", "B"})},
      {"4 codes", CodeSet({"EDDF", "KPDX", "LOWW", "ZZZZ"})},
      {"EDDF twice", CodeSet({"EDDF", "EDDF"})},
      {"equal targets", {{{0x00ABCDEF, 0x00ABCDEF}}, 0}},
      {"pairs where halves wrap", {{{0x12340003, 0x5678FFFD}, {0x4321FFFC, 0x00ABFFFF}}, 0}},
      {"one of each length", CodeSet({"", "Z", "9Q", "FFM", "KPDX"})},
      {"8 codes", RandomCodeSet(random, 8, false)},
      {"one outlier", oneOutlier},
      {"two outliers", twoOutliers},
      {"domain edges", edges},
      {"far targets", far},
      {"64 mixed codes", RandomCodeSet(random, 64, true)},
      {"64 codes", RandomCodeSet(random, 64, false)},
  };
}

constexpr std::uint32_t kTolerances[] = {0, 1, 2, 5, 9, 15, 16, 100, 4096, 4097, 40000, kMaxTolerance};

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

// A value near a random target of the set: within the tolerance, or just
// outside it.
std::uint32_t NearTarget(std::mt19937_64& random, const TargetSet& set) {
  const CodeTargets& code = set.codes[random() % set.codes.size()];
  const std::uint32_t target = random() % 2 ? code.shifted : code.plain;
  const std::uint32_t reach = std::min<std::uint32_t>(set.tolerance, 12) + 2;
  const std::uint32_t edge = set.tolerance + 1 - random() % 3;
  const std::uint32_t deviation = random() % 2 ? static_cast<std::uint32_t>(random() % (2 * reach + 1)) - reach
                                               : (random() % 2 ? edge : -edge);
  return target + deviation;
}

// Stretches of what scenery holds (random bytes, zero runs, FF runs, small
// integers), with values near the targets planted at random offsets and in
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
  for (std::size_t k = 0; k < plants; ++k) Put(data + random() % block.dwords(), NearTarget(random, set));
  Put(data + block.dwords() - 1, NearTarget(random, set));
}

std::vector<HitTuple> Search(DwordSearch& search, Block& block, std::uint64_t base) {
  CollectedHits hits;
  EXPECT_TRUE(search.Search(block.data(), block.dwords(), base, hits));
  return hits.hits;
}

class KernelTest : public ::testing::TestWithParam<KernelInfo> {};

// The sets and tolerances below reach every filter that the kernel has, and
// every count of outlier ranges, so that the comparisons cover them all.
TEST_P(KernelTest, TheCasesReachEveryFilter) {
  std::set<std::string> reached;
  for (const SetCase& setCase : SetCases()) {
    for (const std::uint32_t tolerance : kTolerances) {
      TargetSet set = setCase.set;
      set.tolerance = tolerance;
      const SearchPlan plan(set, GetParam().shape);
      switch (plan.filter) {
        case FilterKind::Halves: reached.insert("halves " + std::to_string(plan.halves.size())); break;
        case FilterKind::Buckets: reached.insert("buckets " + std::to_string(plan.buckets.outliers.size())); break;
        case FilterKind::Ranges: reached.insert("ranges " + std::to_string(plan.ranges.size())); break;
      }
    }
  }
  std::set<std::string> expected = {"halves 1", "halves 2", "ranges 1", "ranges 2", "ranges 4", "ranges 8"};
  if (GetParam().shape.maxHalves > 2) expected.insert("halves 4");
  if (GetParam().shape.maxHalves > 4) expected.insert("halves 8");
  if (GetParam().shape.layout.tableLog2 > 0) expected.insert({"buckets 0", "buckets 1", "buckets 2", "buckets 4"});
  for (const std::string& filter : expected) EXPECT_TRUE(reached.count(filter)) << filter;
}

TEST_P(KernelTest, ShortBlocksOfEveryLengthAndAlignmentMatchTheReference) {
  std::mt19937_64 random(4);
  for (const SetCase& setCase : SetCases()) {
    for (const std::uint32_t tolerance : kTolerances) {
      TargetSet set = setCase.set;
      set.tolerance = tolerance;
      DwordSearch kernel(set, GetParam()), reference(set, Reference());
      for (std::size_t dwords = 0; dwords <= 200; ++dwords) {
        Block block(dwords, random() % 64);
        Fill(block, random, set);
        ASSERT_EQ(Search(kernel, block, 1000), Search(reference, block, 1000))
            << setCase.name << ", tolerance " << tolerance << ", " << dwords << " dwords";
      }
    }
  }
}

TEST_P(KernelTest, LargeBlocksMatchTheReference) {
  std::mt19937_64 random(5);
  for (const SetCase& setCase : SetCases()) {
    for (std::uint32_t tolerance = 0; tolerance <= 9; ++tolerance) {
      TargetSet set = setCase.set;
      set.tolerance = tolerance;
      DwordSearch kernel(set, GetParam()), reference(set, Reference());
      for (const std::size_t dwords : {std::size_t{4099}, std::size_t{(256 << 10) + 5}}) {
        Block block(dwords, random() % 64);
        Fill(block, random, set);
        const std::uint64_t base = std::uint64_t{5} << 32;  // positions beyond 4 GiB
        ASSERT_EQ(Search(kernel, block, base), Search(reference, block, base))
            << setCase.name << ", tolerance " << tolerance << ", " << dwords << " dwords";
      }
    }
  }
}

// Random sets of 1, 2, 8 and 64 codes, of four letters as most idents are,
// or of any length with repeats.
TEST_P(KernelTest, RandomCodeSetsMatchTheReference) {
  std::mt19937_64 random(6);
  for (int round = 0; round < 160; ++round) {
    const std::size_t counts[] = {1, 2, 8, 64};
    TargetSet set = RandomCodeSet(random, counts[round % 4], round % 8 >= 4);
    set.tolerance = static_cast<std::uint32_t>(random() % 10);
    DwordSearch kernel(set, GetParam()), reference(set, Reference());
    Block block(20000 + random() % 200, random() % 64);
    Fill(block, random, set);
    ASSERT_EQ(Search(kernel, block, 0), Search(reference, block, 0))
        << "round " << round << ", " << set.codes.size() << " codes, tolerance " << set.tolerance;
  }
}

// Zero bytes for the empty code and FF bytes one below 2^32 hit at every
// dword, twice: nothing may be dropped or reported twice where steps meet.
TEST_P(KernelTest, EveryDwordHitsOnRunsNearTheEmptyCode) {
  std::mt19937_64 random(7);
  for (const auto& [byte, tolerance] : {std::pair<std::uint8_t, std::uint32_t>{0x00, 0}, {0xFF, 1}}) {
    for (const std::size_t codes : {1, 8, 64}) {
      TargetSet set = RandomCodeSet(random, codes - 1, false);
      set.codes.insert(set.codes.begin() + static_cast<std::ptrdiff_t>(random() % codes), Code(""));
      set.tolerance = tolerance;
      DwordSearch kernel(set, GetParam()), reference(set, Reference());
      for (const std::size_t dwords : {0, 1, 15, 16, 17, 63, 64, 65, 300, 70000}) {
        Block block(dwords, 1, byte);
        const std::vector<HitTuple> hits = Search(kernel, block, 0);
        EXPECT_EQ(hits.size(), 2 * dwords) << "byte " << int{byte} << ", " << codes << " codes";
        ASSERT_EQ(hits, Search(reference, block, 0)) << "byte " << int{byte} << ", " << codes << " codes";
      }
    }
  }
}

// A sink that stops at its k-th hit gets exactly the reference's first k hits,
// and the search says that it stopped; with fewer hits it runs to the end.
TEST_P(KernelTest, StopsAtTheHitThatTheSinkRefuses) {
  std::mt19937_64 random(8);
  for (const SetCase& setCase : SetCases()) {
    TargetSet set = setCase.set;
    set.tolerance = 1;
    DwordSearch kernel(set, GetParam()), reference(set, Reference());
    // Every stop is a search of its own, so the block is kept short; it still
    // spans several of the widest kernel's steps and a tail.
    Block block(700, random() % 64);
    Fill(block, random, set);
    const std::vector<HitTuple> all = Search(reference, block, 0);
    for (std::size_t stopAt = 1; stopAt <= all.size() + 1; ++stopAt) {
      CollectedHits hits(stopAt);
      const bool completed = kernel.Search(block.data(), block.dwords(), 0, hits);
      const std::size_t expected = std::min(stopAt, all.size());
      ASSERT_EQ(hits.hits, std::vector<HitTuple>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(expected)))
          << setCase.name << ", stopping at hit " << stopAt;
      EXPECT_EQ(completed, stopAt > all.size()) << setCase.name << ", stopping at hit " << stopAt;
    }
  }
}

// A tolerance beyond the largest is held to it, as the tolerance text is:
// compared as it is, twice the tolerance would wrap and let every value but
// the target itself hit.
TEST_P(KernelTest, ATolerancePastTheLargestIsHeldToIt) {
  std::mt19937_64 random(9);
  for (const std::uint32_t tolerance : {kMaxTolerance + 1, 0xFFFFFFFFu}) {
    TargetSet set = CodeSet({"EDDF", "A"});
    set.tolerance = tolerance;
    TargetSet held = set;
    held.tolerance = kMaxTolerance;
    Block block(500, 3);
    Fill(block, random, held);
    Put(block.data() + 100, set.codes[0].shifted);
    Put(block.data() + 200, set.codes[0].shifted + 0x80000000u);  // the one value beyond the largest tolerance
    for (const KernelInfo& kernel : {GetParam(), Reference()}) {
      DwordSearch search(set, kernel), expected(held, Reference());
      EXPECT_EQ(Search(search, block, 0), Search(expected, block, 0)) << kernel.name << ", tolerance " << tolerance;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Supported, KernelTest, ::testing::ValuesIn(VectorKernels()),
                         [](const ::testing::TestParamInfo<KernelInfo>& info) {
                           return std::string(info.param.name);
                         });
// A CPU without vector kernels has nothing to compare.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KernelTest);

// The reference itself, on hand-placed values: every code in the set's
// order, Code before Ils, equal targets reported for each code, the wrap
// around 2^32, and nothing just outside the tolerance.
TEST(ReferenceKernel, ReportsEachCodeInOrderAtOnePosition) {
  TargetSet set{{{100, 7}, {7, 100}, {100, 7}, {0, 0}}, 2};
  std::vector<std::uint8_t> bytes(16, 0x40);
  Put(bytes.data() + 0, 102);                // shifted of codes 0 and 2, plain of code 1
  Put(bytes.data() + 4, 0xFFFFFFFE);         // 0 - 2: both targets of code 3
  Put(bytes.data() + 8, 103);                // just outside every target
  Put(bytes.data() + 12, 5);                 // plain of codes 0 and 2, shifted of code 1
  DwordSearch reference(set, Reference());
  CollectedHits hits;
  EXPECT_TRUE(reference.Search(bytes.data(), bytes.size() - 3, 50, hits));
  const std::vector<HitTuple> expected = {
      {50, 0, HitKind::Code}, {50, 1, HitKind::Ils},  {50, 2, HitKind::Code},
      {54, 3, HitKind::Code}, {54, 3, HitKind::Ils},
      {62, 0, HitKind::Ils},  {62, 1, HitKind::Code}, {62, 2, HitKind::Ils},
  };
  EXPECT_EQ(hits.hits, expected);
}

}  // namespace
}  // namespace vorlane
