// The real scanner against the plain reference on many random files, with
// every kernel that this CPU supports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/code_page.h"
#include "scan/kernels/kernel_choice.h"
#include "tests/support/reference_scan.h"
#include "tests/support/scan_records.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::ReferenceHitRecords;
using testing::ReferenceHits;
using testing::ReferencePack;

std::size_t RandomLength(std::mt19937_64& random) {
  constexpr std::size_t kBlock = std::size_t{256} << 10;
  switch (random() % 4) {
    case 0: return random() % 301;
    case 1: return kBlock + random() % 16 - 8;  // around the read block's end
    case 2: return random() % (std::size_t{3} << 20);
    default: return 2 * kBlock + random() % 64 + 4 - 32;
  }
}

// Random bytes with values near both targets and near 0 and 2^32 planted
// at random offsets, overlapping one another at times.
std::string RandomFile(std::mt19937_64& random, std::size_t length, std::uint32_t shifted, std::uint32_t plain) {
  std::string bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  if (random() % 3 == 0 && length > 0) {  // a zero run
    const std::size_t start = random() % length;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), std::min<std::size_t>(length - start, random() % 64), '\0');
  }
  const std::size_t plants = length < 4 ? 0 : 1 + random() % 200;
  for (std::size_t k = 0; k < plants; ++k) {
    const auto deviation = static_cast<std::uint32_t>(static_cast<int>(random() % 21) - 10);
    const std::uint32_t bases[] = {shifted, plain, 0};
    const std::uint32_t value = bases[random() % 3] + deviation;
    const std::size_t at = random() % (length - 3);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  }
  return bytes;
}

class ScanDifferential : public ::testing::TestWithParam<KernelInfo> {};

TEST_P(ScanDifferential, MatchesTheReferenceOnRandomFiles) {
  testing::TempDir dir;
  testing::ScopedChdir here(dir.path());
  std::mt19937_64 random(20261211);
  const char* codes[] = {"", "ZZZZ", "EDDF", "a", "KPDX", "0", "ab", "*Z9"};
  for (int round = 0; round < 120; ++round) {
    const std::string code = codes[round % std::size(codes)];
    const int tolerance = static_cast<int>(random() % 10);
    const std::uint32_t plain = ReferencePack(UpperCase1252(code));
    const std::string bytes = RandomFile(random, RandomLength(random), plain * 32, plain);
    testing::WriteFile("f.bgl", bytes);
    const testing::ScannedEntry scanned =
        testing::ScanEntry("f.bgl", code, std::to_string(tolerance), {.index = round, .kernel = &GetParam()});
    std::int64_t expectedHits = 0;
    ASSERT_EQ(scanned.records, ReferenceHitRecords(bytes, code, tolerance, "f.bgl", &expectedHits))
        << "round " << round << ", code \"" << code << "\", tolerance " << tolerance << ", length " << bytes.size();
    EXPECT_EQ(scanned.hits, expectedHits);
  }
}

TEST_P(ScanDifferential, DwordsAcrossEveryBlockEndAreExamined) {
  testing::TempDir dir;
  testing::ScopedChdir here(dir.path());
  constexpr std::size_t kBlock = std::size_t{256} << 10;
  // The empty code on zero bytes hits at every offset, so every position that
  // a block boundary could lose shows up.
  const std::string zeros(2 * kBlock + 7, '\0');
  testing::WriteFile("z.bgl", zeros);
  const testing::ScannedEntry scanned = testing::ScanEntry("z.bgl", "", "0", {.kernel = &GetParam()});
  EXPECT_EQ(scanned.hits, 2 * static_cast<std::int64_t>(zeros.size() - 3));
  EXPECT_EQ(scanned.records, ReferenceHitRecords(zeros, "", 0, "z.bgl"));
}

// Random bytes with the values that each code's ranges hold, and those of
// the idents around them, planted at random offsets: ident × 32 with a type
// tag, the plain ident, ident × 2048 with a region, each tag or region the
// first, the last or any, nudged one below or above at times.
std::string RandomFileFor(std::mt19937_64& random, std::size_t length, const std::vector<std::string>& codes) {
  std::string bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  auto lowBits = [&random](std::uint32_t count) {
    const std::uint32_t choices[] = {0, count - 1, static_cast<std::uint32_t>(random() % count)};
    return choices[random() % 3];
  };
  const std::size_t plants = length < 4 ? 0 : 1 + random() % 300;
  for (std::size_t k = 0; k < plants; ++k) {
    const std::uint32_t ident = ReferencePack(UpperCase1252(codes[random() % codes.size()]));
    const std::uint32_t values[] = {ident * 32 + lowBits(32), ident, ident * 2048 + lowBits(2048)};
    const std::uint32_t nudges[] = {0, 0, 1, static_cast<std::uint32_t>(-1)};
    const std::uint32_t value = values[random() % 3] + nudges[random() % 4];
    const std::size_t at = random() % (length - 3);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  }
  return bytes;
}

constexpr std::string_view kAlphabet = " *0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The four characters that pack to ident (leading spaces count as 0).
std::string CodeOf(std::uint32_t ident) {
  std::string code(4, ' ');
  for (int i = 3; i >= 0; --i, ident /= 38) code[static_cast<std::size_t>(i)] = kAlphabet[ident % 38];
  return code;
}

// One to 64 codes of any length and case, some repeated and some whose ident
// is one more or one less than another's, so that their ranges touch or
// overlap.
std::vector<std::string> RandomCodes(std::mt19937_64& random) {
  constexpr std::uint32_t kIdents = 38 * 38 * 38 * 38;
  const std::size_t counts[] = {1, 2, 8, 64};
  const std::size_t count = counts[random() % 4];
  std::vector<std::string> codes;
  while (codes.size() < count) {
    const std::uint64_t pick = codes.empty() ? 2 : random() % 6;
    if (pick == 0) {
      codes.push_back(codes[random() % codes.size()]);
    } else if (pick == 1) {
      const std::uint32_t ident = ReferencePack(UpperCase1252(codes[random() % codes.size()]));
      codes.push_back(CodeOf((random() % 2 ? ident + 1 : ident + kIdents - 1) % kIdents));
    } else {
      std::string code;
      for (std::size_t length = random() % 5; code.size() < length;) code += kAlphabet[random() % kAlphabet.size()];
      if (random() % 2) {
        std::transform(code.begin(), code.end(), code.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
      }
      codes.push_back(code);
    }
  }
  return codes;
}

TEST_P(ScanDifferential, EveryModeMatchesTheReferenceOnRandomFiles) {
  testing::TempDir dir;
  testing::ScopedChdir here(dir.path());
  std::mt19937_64 random(20261212);
  for (int round = 0; round < 60; ++round) {
    const MatchMode modes[] = {MatchMode::Tolerance, MatchMode::Ident, MatchMode::Airport};
    const MatchMode mode = modes[round % 3];
    const std::vector<std::string> codes = RandomCodes(random);
    const int tolerance = static_cast<int>(random() % 10);
    const std::string bytes = RandomFileFor(random, RandomLength(random), codes);
    testing::WriteFile("f.bgl", bytes);
    const std::vector<Hit> hits = testing::ScanHits("f.bgl", codes, mode, std::to_string(tolerance), GetParam());
    ASSERT_EQ(hits, ReferenceHits(bytes, codes, mode, tolerance))
        << "round " << round << ", " << codes.size() << " codes, length " << bytes.size();
  }
}

INSTANTIATE_TEST_SUITE_P(Supported, ScanDifferential, ::testing::ValuesIn(SupportedKernels()),
                         [](const ::testing::TestParamInfo<KernelInfo>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vorlane
