// vorlane-bench-kernels RANDOM_FILE BGL_FILE [MIB [ROUNDS [ONLY]]]: every
// kernel alone, from memory: the first MIB MiB (default 32) of each file
// searched in blocks of 256 KiB, as the scan hands them over, for 1, 8 and
// 64 random four-letter codes, in the tolerance mode at tolerances 0, 1 and
// 9 and in the ident and airport modes. Every measurement runs once per
// round, all of them interleaved in an order of their own each round, so
// that each sees the machine's load as the others do. Prints, after the name
// of the default kernel, the median GB/s of ROUNDS rounds (default 5) as a
// Markdown table, with the hits found as a check that all kernels agree, and
// then the time of the ident and airport searches as a ratio to the
// tolerance searches of the same codes: the median of the rounds' ratios,
// their lowest and highest, and the ratio of the fastest rounds, the least
// disturbed on a busy machine.
//
// ONLY keeps the measurements whose label ("corpus/kernel/codes/search", as
// "random/avx2/8/airport") contains it, to time a few alone or count their
// instructions (valgrind --tool=callgrind --toggle-collect='*TimeSearch*').
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <iterator>
#include <random>
#include <vector>

#include "bench/bench_codes.h"
#include "scan/dword_search.h"
#include "scan/kernels/kernel_choice.h"

namespace {

using vorlane::KernelInfo;
using vorlane::MatchMode;

constexpr std::size_t kBlock = std::size_t{256} << 10;
constexpr std::size_t kCodeCounts[] = {1, 8, 64};

struct Search {
  const char* name;
  MatchMode mode;
  std::uint32_t tolerance;
};
constexpr Search kSearches[] = {
    {"tolerance 0", MatchMode::Tolerance, 0}, {"tolerance 1", MatchMode::Tolerance, 1},
    {"tolerance 9", MatchMode::Tolerance, 9}, {"ident", MatchMode::Ident, 0},
    {"airport", MatchMode::Airport, 0},
};
// The searches compared with the tolerance searches, and those they are
// compared with, as indexes into kSearches.
constexpr std::size_t kModes[] = {3, 4};
constexpr std::size_t kBaselines[] = {0, 1};

std::vector<std::uint8_t> ReadPrefix(const char* path, std::size_t bytes) {
  std::vector<std::uint8_t> data(bytes);
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(bytes));
  data.resize(static_cast<std::size_t>(file.gcount()));
  return data;
}

struct Measurement {
  std::size_t corpus;
  const KernelInfo* kernel;
  std::size_t codes;
  std::size_t search;
  std::vector<double> seconds;  // one per round
  std::uint64_t hits = 0;
};

// Searches the data block by block; each block's last three dwords reach
// into the next block's bytes, as the scan's carried bytes do.
// Never inlined, so that callgrind can count its instructions alone.
[[gnu::noinline]] double TimeSearch(const std::vector<std::uint8_t>& data, Measurement& m) {
  const Search& search = kSearches[m.search];
  vorlane::DwordSearch dwords(vorlane::bench::RandomCodes(m.codes, search.mode, search.tolerance), *m.kernel);
  vorlane::bench::HitCounter counter;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t at = 0; at + 3 < data.size(); at += kBlock) {
    const std::size_t count = std::min(kBlock, data.size() - 3 - at);
    dwords.Search(data.data() + at, count, at, counter);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  m.hits = counter.hits;
  return elapsed.count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The measurement of the same corpus, kernel and codes with another search.
const Measurement* Find(const std::vector<Measurement>& all, const Measurement& like, std::size_t search) {
  for (const Measurement& m : all) {
    if (m.corpus == like.corpus && m.kernel == like.kernel && m.codes == like.codes && m.search == search) return &m;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 6) {
    std::fputs("Usage: vorlane-bench-kernels RANDOM_FILE BGL_FILE [MIB [ROUNDS [ONLY]]]\n", stderr);
    return 2;
  }
  const std::size_t bytes = (argc > 3 ? static_cast<std::size_t>(std::atoi(argv[3])) : 32) << 20;
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 5;
  const std::string only = argc > 5 ? argv[5] : "";
  if (bytes == 0 || rounds < 1) {
    std::fputs("vorlane-bench-kernels: MIB and ROUNDS must be at least 1\n", stderr);
    return 2;
  }
  const std::vector<std::vector<std::uint8_t>> corpora = {ReadPrefix(argv[1], bytes), ReadPrefix(argv[2], bytes)};
  const char* names[] = {"random", "BGL-like"};
  for (const auto& corpus : corpora) {
    if (corpus.size() < 4) {
      std::fputs("vorlane-bench-kernels: a corpus file is missing or too short\n", stderr);
      return 1;
    }
  }
  const std::vector<KernelInfo>& kernels = vorlane::SupportedKernels();

  // Rows of the table in order: corpus, codes, search; a kernel per column.
  std::vector<Measurement> measurements;
  for (std::size_t c = 0; c < corpora.size(); ++c) {
    for (const std::size_t codes : kCodeCounts) {
      for (std::size_t s = 0; s < std::size(kSearches); ++s) {
        for (const KernelInfo& kernel : kernels) {
          const std::string label = std::string(c == 0 ? "random" : "bgl") + "/" + std::string(kernel.name) + "/" +
                                    std::to_string(codes) + "/" + kSearches[s].name;
          if (label.find(only) != std::string::npos) measurements.push_back({c, &kernel, codes, s, {}});
        }
      }
    }
  }
  // Each round in its own order, so that no measurement always follows the
  // same one and finds the caches as that one left them.
  std::vector<Measurement*> order;
  for (Measurement& m : measurements) order.push_back(&m);
  std::mt19937 shuffle(2026);
  for (int round = 0; round < rounds; ++round) {
    std::shuffle(order.begin(), order.end(), shuffle);
    for (Measurement* m : order) m->seconds.push_back(TimeSearch(corpora[m->corpus], *m));
  }

  std::printf("Default kernel: %s.\n\n", std::string(vorlane::DefaultKernel().name).c_str());
  std::printf("| corpus | codes | search |");
  for (const KernelInfo& kernel : kernels) std::printf(" %s GB/s |", std::string(kernel.name).c_str());
  std::printf(" hits |\n|---|---|---|");
  for (std::size_t k = 0; k < kernels.size(); ++k) std::printf("---|");
  std::printf("---|\n");
  bool agree = true;
  for (std::size_t row = 0; row < measurements.size();) {
    const Measurement& first = measurements[row];
    std::printf("| %s | %zu | %s |", names[first.corpus], first.codes, kSearches[first.search].name);
    for (const KernelInfo& kernel : kernels) {
      if (row < measurements.size() && measurements[row].kernel == &kernel && measurements[row].search == first.search &&
          measurements[row].codes == first.codes && measurements[row].corpus == first.corpus) {
        const Measurement& m = measurements[row++];
        std::printf(" %.2f |", static_cast<double>(corpora[m.corpus].size()) / Median(m.seconds) / 1e9);
        agree = agree && m.hits == first.hits;
      } else {
        std::printf(" – |");
      }
    }
    std::printf(" %" PRIu64 " |\n", first.hits);
  }

  std::printf("\n| corpus | codes | kernel | search |");
  for (const std::size_t baseline : kBaselines) {
    std::printf(" / %s | lowest–highest | fastest / fastest |", kSearches[baseline].name);
  }
  std::printf("\n|---|---|---|---|");
  for (std::size_t k = 0; k < std::size(kBaselines); ++k) std::printf("---|---|---|");
  std::printf("\n");
  for (const Measurement& m : measurements) {
    if (std::find(std::begin(kModes), std::end(kModes), m.search) == std::end(kModes)) continue;
    std::printf("| %s | %zu | %s | %s |", names[m.corpus], m.codes, std::string(m.kernel->name).c_str(),
                kSearches[m.search].name);
    for (const std::size_t baseline : kBaselines) {
      const Measurement* b = Find(measurements, m, baseline);
      if (!b) {
        std::printf(" – | – | – |");
        continue;
      }
      std::vector<double> ratios;
      for (int round = 0; round < rounds; ++round) ratios.push_back(m.seconds[round] / b->seconds[round]);
      std::printf(" %.2f | %.2f–%.2f | %.2f |", Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                  *std::max_element(ratios.begin(), ratios.end()),
                  *std::min_element(m.seconds.begin(), m.seconds.end()) /
                      *std::min_element(b->seconds.begin(), b->seconds.end()));
    }
    std::printf("\n");
  }
  if (!agree) {
    std::fputs("vorlane-bench-kernels: the kernels found different numbers of hits\n", stderr);
    return 1;
  }
  return 0;
}
