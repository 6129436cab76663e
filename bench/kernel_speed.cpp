// vorlane-bench-kernels RANDOM_FILE BGL_FILE [MIB [ROUNDS]]: every kernel
// alone, from memory: the first MIB MiB (default 32) of each file searched
// in blocks of 256 KiB, as the scan hands them over, for 1, 8 and 64 random
// four-letter codes at tolerances 0, 1 and 9. Every measurement runs once
// per round, all of them interleaved, so that each sees the machine's load
// as the others do; prints the median GB/s of ROUNDS rounds (default 5) as
// a Markdown table, with the hits found as a check that all kernels agree,
// after the name of the default kernel.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_codes.h"
#include "scan/dword_search.h"
#include "scan/kernels/kernel_choice.h"

namespace {

using vorlane::KernelInfo;

constexpr std::size_t kBlock = std::size_t{256} << 10;
constexpr std::size_t kCodeCounts[] = {1, 8, 64};
constexpr std::uint32_t kTolerances[] = {0, 1, 9};

std::vector<std::uint8_t> ReadPrefix(const char* path, std::size_t bytes) {
  std::vector<std::uint8_t> data(bytes);
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(bytes));
  data.resize(static_cast<std::size_t>(file.gcount()));
  return data;
}

struct Measurement {
  std::string corpus;
  std::size_t corpusIndex;
  std::size_t codes;
  std::uint32_t tolerance;
  const KernelInfo* kernel;
  std::vector<double> seconds;
  std::uint64_t hits = 0;
};

// Searches the data block by block; each block's last three dwords reach
// into the next block's bytes, as the scan's carried bytes do.
double TimeSearch(const std::vector<std::uint8_t>& data, Measurement& m) {
  vorlane::DwordSearch search(vorlane::bench::RandomCodes(m.codes, m.tolerance), *m.kernel);
  vorlane::bench::HitCounter counter;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t at = 0; at + 3 < data.size(); at += kBlock) {
    const std::size_t dwords = std::min(kBlock, data.size() - 3 - at);
    search.Search(data.data() + at, dwords, at, counter);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  m.hits = counter.hits;
  return elapsed.count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fputs("Usage: vorlane-bench-kernels RANDOM_FILE BGL_FILE [MIB [ROUNDS]]\n", stderr);
    return 2;
  }
  const std::size_t bytes = (argc > 3 ? static_cast<std::size_t>(std::atoi(argv[3])) : 32) << 20;
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 5;
  const std::vector<std::vector<std::uint8_t>> corpora = {ReadPrefix(argv[1], bytes), ReadPrefix(argv[2], bytes)};
  const char* names[] = {"random", "BGL-like"};
  for (const auto& corpus : corpora) {
    if (corpus.size() < 4) {
      std::fputs("vorlane-bench-kernels: a corpus file is missing or too short\n", stderr);
      return 1;
    }
  }

  std::vector<Measurement> measurements;
  for (std::size_t c = 0; c < corpora.size(); ++c) {
    for (const std::size_t codes : kCodeCounts) {
      for (const std::uint32_t tolerance : kTolerances) {
        for (const KernelInfo& kernel : vorlane::SupportedKernels()) {
          measurements.push_back({names[c], c, codes, tolerance, &kernel, {}});
        }
      }
    }
  }
  for (int round = 0; round < rounds; ++round) {
    for (Measurement& m : measurements) m.seconds.push_back(TimeSearch(corpora[m.corpusIndex], m));
  }

  std::printf("Default kernel: %s.\n\n", std::string(vorlane::DefaultKernel().name).c_str());
  std::printf("| corpus | codes | tolerance |");
  for (const KernelInfo& kernel : vorlane::SupportedKernels()) {
    std::printf(" %s GB/s |", std::string(kernel.name).c_str());
  }
  std::printf(" hits |\n|---|---|---|");
  for (std::size_t k = 0; k < vorlane::SupportedKernels().size(); ++k) std::printf("---|");
  std::printf("---|\n");
  bool agree = true;
  for (std::size_t row = 0; row < measurements.size(); row += vorlane::SupportedKernels().size()) {
    const Measurement& first = measurements[row];
    std::printf("| %s | %zu | %u |", first.corpus.c_str(), first.codes, first.tolerance);
    for (std::size_t k = 0; k < vorlane::SupportedKernels().size(); ++k) {
      const Measurement& m = measurements[row + k];
      std::printf(" %.2f |", static_cast<double>(corpora[m.corpusIndex].size()) / Median(m.seconds) / 1e9);
      agree = agree && m.hits == first.hits;
    }
    std::printf(" %" PRIu64 " |\n", first.hits);
  }
  if (!agree) {
    std::fputs("vorlane-bench-kernels: the kernels found different numbers of hits\n", stderr);
    return 1;
  }
  return 0;
}
