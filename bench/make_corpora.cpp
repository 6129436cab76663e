// vorlane-bench-corpora DIR: writes the benchmark's corpora under DIR, each
// only when it is not there yet: 1 GiB of random bytes, 1 GiB of BGL-like
// bytes with planted idents, about 4,000 BGL-like files of 16 KiB to 8 MiB
// (1 GiB in all), 1,000 BGL-like files of 4 KiB, a library of 5,000
// BGL-like files in add-on folders (3 GiB, sizes from 300 B to 300 MB spread
// log-normally around 60 KB, as a scenery library's are), sets of 256 MiB
// of BGL-like files of one size each (64 KiB to 16 MiB, for the size from
// which files are mapped), zero files of 4 and 16 MiB, and lists of 10,000
// and 100,000 missing entries. Every corpus but the library, which is
// scanned as a folder, has a list file naming it. A corpus is written under a temporary name and renamed when
// complete, so an interrupted build is redone next time.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "examples/synthetic_scenery.h"
#include "scan/pack_ident.h"

namespace {

using vorlane::examples::Plant;
using vorlane::examples::WriteTextFile;
using vorlane::examples::WriteZeroBytes;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

bool Exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

// Runs make on path + ".part", then renames it to path; skips it when path exists.
bool Build(const std::string& path, const std::function<bool(const std::string&)>& make) {
  if (Exists(path)) return true;
  std::fprintf(stderr, "vorlane-bench-corpora: writing %s\n", path.c_str());
  const std::string part = path + ".part";
  return make(part) && std::rename(part.c_str(), path.c_str()) == 0;
}

// Both targets of the benchmark's codes, some one above as compilers store
// them, spread over the file at offsets that never overlap: one per 5 MiB,
// at least one and at most 200.
std::vector<Plant> Plants(std::uint64_t size, std::uint64_t seed) {
  std::vector<std::uint32_t> values;
  for (const char* code : {"EDDF", "KPDX", "A"}) {
    const std::uint32_t ident = vorlane::PackIdent(code);
    for (std::uint32_t nudge : {0u, 1u}) {
      values.push_back(vorlane::ShiftedTarget(ident) + nudge);
      values.push_back(vorlane::PlainTarget(ident) + nudge);
    }
  }
  std::vector<Plant> plants;
  const std::uint64_t slots = size / 64;
  std::mt19937_64 random(seed);
  const std::uint64_t count = std::clamp<std::uint64_t>(size / (5 * kMiB), 1, 200);
  for (std::uint64_t k = 0; k < count; ++k) {
    plants.push_back({(random() % slots) * 64 + 16, values[(seed + k) % values.size()]});
  }
  std::sort(plants.begin(), plants.end(), [](const Plant& a, const Plant& b) { return a.offset < b.offset; });
  plants.erase(std::unique(plants.begin(), plants.end(),
                           [](const Plant& a, const Plant& b) { return a.offset == b.offset; }),
               plants.end());
  return plants;
}

bool Scenery(const std::string& path, std::uint64_t size, std::uint64_t seed) {
  return vorlane::examples::WriteSyntheticScenery(path, size, seed, Plants(size, seed));
}

// Sizes from 16 KiB to 8 MiB, mostly small as in a scenery library, scaled
// to add up to about 1 GiB.
std::vector<std::uint64_t> ManySizes() {
  constexpr std::size_t kFiles = 4000;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> raw(kFiles);
  double total = 0;
  for (double& size : raw) {
    size = 16.0 * 1024 * std::pow(2.0, 9.0 * std::pow(unit(random), 6.0));
    total += size;
  }
  std::vector<std::uint64_t> sizes;
  for (const double size : raw) {
    sizes.push_back(std::clamp<std::uint64_t>(static_cast<std::uint64_t>(size * kGiB / total), 16 << 10, 8 * kMiB));
  }
  return sizes;
}

bool Many(const std::string& dir) {
  ::mkdir(dir.c_str(), 0777);
  std::string list;
  const std::vector<std::uint64_t> sizes = ManySizes();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%04zu.bgl", i);
    if (!Build(dir + "/" + name, [&](const std::string& path) { return Scenery(path, sizes[i], 1000 + i); })) {
      return false;
    }
    list += std::string(i ? "\n" : "") + name;
  }
  return WriteTextFile(dir + "/list.txt", list);
}

// 1,000 files of 4 KiB: a run whose cost is all in starting up, opening and
// listing, not in reading.
bool Small(const std::string& dir) {
  ::mkdir(dir.c_str(), 0777);
  std::string list;
  for (std::size_t i = 0; i < 1000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "s%04zu.bgl", i);
    if (!Build(dir + "/" + name, [&](const std::string& path) { return Scenery(path, 4 << 10, 9000 + i); })) {
      return false;
    }
    list += std::string(i ? "\n" : "") + name;
  }
  return WriteTextFile(dir + "/list.txt", list);
}

// Sizes of a scenery library: log-normal around 60 KB, from 300 B to 300 MB,
// with the spread that makes the 5,000 files add up to 3 GiB, found by
// bisection over the same normal draws, so that every build has the same
// sizes.
std::vector<std::uint64_t> LibrarySizes() {
  constexpr std::size_t kFiles = 5000;
  constexpr double kMedian = 60e3, kSmallest = 300, kLargest = 300e6;
  constexpr double kTotal = 3.0 * kGiB;
  std::mt19937_64 random(17);
  std::normal_distribution<double> normal;
  std::vector<double> draws(kFiles);
  for (double& z : draws) z = normal(random);
  const auto sizes = [&](double spread) {
    std::vector<std::uint64_t> out;
    for (const double z : draws) out.push_back(static_cast<std::uint64_t>(std::clamp(kMedian * std::exp(spread * z), kSmallest, kLargest)));
    return out;
  };
  const auto total = [&](double spread) {
    double sum = 0;
    for (const std::uint64_t size : sizes(spread)) sum += static_cast<double>(size);
    return sum;
  };
  double low = 0.5, high = 5.0;
  for (int step = 0; step < 60; ++step) {
    const double middle = (low + high) / 2;
    (total(middle) < kTotal ? low : high) = middle;
  }
  return sizes(low);
}

// The library as it lies on disk: add-on folders of 1 to 80 files each,
// in a scenery folder of their own, and a file naming every file, one per
// line, for the readers that it is compared with.
bool Library(const std::string& dir) {
  ::mkdir(dir.c_str(), 0777);
  const std::vector<std::uint64_t> sizes = LibrarySizes();
  std::mt19937_64 random(23);
  std::string names;
  std::size_t addon = 0, left = 0;
  std::string folder;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (left == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "addon%03zu", addon++);
      folder = dir + "/" + name;
      ::mkdir(folder.c_str(), 0777);
      folder += "/scenery";
      ::mkdir(folder.c_str(), 0777);
      left = 1 + random() % 80;
    }
    --left;
    char name[32];
    std::snprintf(name, sizeof name, "/part%04zu.bgl", i);
    const std::string path = folder + name;
    if (!Build(path, [&](const std::string& part) { return Scenery(part, sizes[i], 20000 + i); })) return false;
    names += path + "\n";
  }
  return WriteTextFile(dir + ".files", names);
}

// 256 MiB of files of `size` bytes each, in a folder of their own.
bool OneSize(const std::string& dir, std::uint64_t size) {
  ::mkdir(dir.c_str(), 0777);
  std::string list;
  for (std::uint64_t i = 0; i < (256 * kMiB) / size; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "z%04llu.bgl", static_cast<unsigned long long>(i));
    if (!Build(dir + "/" + name, [&](const std::string& path) { return Scenery(path, size, 40000 + i); })) return false;
    list += std::string(i ? "\n" : "") + name;
  }
  return WriteTextFile(dir + "/list.txt", list);
}

std::string MissingList(std::size_t entries) {
  std::string list;
  for (std::size_t i = 0; i < entries; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "%sabsent/addon%06zu.bgl", i ? "\n" : "", i);
    list += line;
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: vorlane-bench-corpora DIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  ::mkdir(dir.c_str(), 0777);
  struct Corpus {
    const char* name;
    std::function<bool(const std::string&)> make;
  };
  const std::vector<Corpus> files = {
      {"random.bin", [](const std::string& p) { return vorlane::examples::WriteRandomBytes(p, kGiB, 1); }},
      {"bgl.bgl", [](const std::string& p) { return Scenery(p, kGiB, 2); }},
      {"zeros4.bin", [](const std::string& p) { return WriteZeroBytes(p, 4 * kMiB); }},
      {"zeros16.bin", [](const std::string& p) { return WriteZeroBytes(p, 16 * kMiB); }},
  };
  bool ok = true;
  for (const Corpus& corpus : files) {
    const std::string base = std::string(corpus.name).substr(0, std::string(corpus.name).find('.'));
    ok = ok && Build(dir + "/" + corpus.name, corpus.make) &&
         WriteTextFile(dir + "/" + base + ".txt", corpus.name);
  }
  ok = ok && Many(dir + "/many") && Small(dir + "/small") && Library(dir + "/library");
  ::mkdir((dir + "/sizes").c_str(), 0777);
  for (const std::uint64_t kib : {64, 128, 256, 1024, 4096, 16384}) {
    ok = ok && OneSize(dir + "/sizes/" + std::to_string(kib) + "k", kib << 10);
  }
  ok = ok && WriteTextFile(dir + "/missing10k.txt", MissingList(10000)) &&
       WriteTextFile(dir + "/missing100k.txt", MissingList(100000));
  if (!ok) {
    std::fprintf(stderr, "vorlane-bench-corpora: cannot write the corpora under %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
