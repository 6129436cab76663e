// The run over its general interface: large files cut into stretches that
// threads search at once, several codes in one pass, each against the plain
// reference or against separate runs, and a folder's files at any depth.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "base/folders.h"
#include "base/path_text.h"
#include "run/folder_entries.h"
#include "run/scan_run.h"
#include "scan/kernels/kernel_choice.h"
#include "scan/match_targets.h"
#include "run/result_file.h"
#include "tests/support/fault_hooks.h"
#include "tests/support/reference_scan.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::MissingRecord;
using testing::ReadFile;
using testing::ReferenceHitRecords;
using testing::ReferencePack;
using testing::SummaryRecord;
using testing::WriteFile;

struct RunSetup {
  int threads = 1;
  std::uint64_t stretchBytes = std::uint64_t{16} << 20;
  const KernelInfo* kernel = &DefaultKernel();
  std::uint64_t mapBytes = ScanAheadOptions{}.mapBytes;
};

RunOutcome RunOver(const std::string& listText, const std::vector<std::string>& codes, const std::string& tolerance,
                   const RunSetup& setup) {
  WriteFile("list.txt", listText);
  ListEntries entries("list.txt", CountListEntries("list.txt"));
  RunRequest request;
  request.list = "list.txt";
  request.codes = codes;
  request.tolerance = ParseTolerance(tolerance);
  request.scan = {setup.threads, setup.kernel, setup.stretchBytes, setup.mapBytes};
  StopRequest stop;
  return ScanEntries(entries, request, stop);
}

void Plant(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

class ScanEntriesTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  testing::ScopedChdir here_{dir_.path()};
};

// Files whose lengths fall at and around every multiple of the stretch
// size, with values near both targets planted across every stretch's end, so
// that a dword lost or seen twice at a cut shows up; every kernel, stretches
// from a byte to a read block, one to eight threads.
TEST_F(ScanEntriesTest, StretchesGiveTheRecordsOfTheWholeFile) {
  std::mt19937_64 random(11);
  const std::uint32_t plain = ReferencePack("EDDF"), shifted = plain * 32;
  for (const KernelInfo& kernel : SupportedKernels()) {
    for (const std::uint64_t stretchBytes : {std::uint64_t{1}, std::uint64_t{5}, std::uint64_t{4099}, std::uint64_t{256} << 10}) {
      std::string list, expected;
      std::int64_t hits = 0;
      for (int k = 0; k < 6; ++k) {
        const std::size_t stretches = 1 + random() % 5;
        const std::size_t length = std::min<std::size_t>(stretches * stretchBytes + random() % 9, 3 << 20) + 3 - 4 + random() % 3;
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 7 ? random() : 0);
        for (std::uint64_t cut = stretchBytes; cut < length; cut += std::max<std::uint64_t>(stretchBytes, length / 64)) {
          const std::uint32_t nearTarget = (random() % 2 ? shifted : plain) + static_cast<std::uint32_t>(random() % 3) - 1;
          Plant(bytes, cut - std::min<std::uint64_t>(cut, random() % 7), nearTarget);
        }
        const std::string name = std::to_string(k) + ".bgl";
        WriteFile(name, bytes);
        list += name + "\n";
        std::int64_t fileHits = 0;
        expected += ReferenceHitRecords(bytes, "EDDF", 1, name, &fileHits);
        hits += fileHits;
      }
      list.pop_back();
      for (const int threads : {1, 2, 3, 8}) {
        const RunOutcome outcome = RunOver(list, {"EDDF"}, "1", {threads, stretchBytes, &kernel});
        ASSERT_EQ(ReadFile("EDDF.txt"), expected + SummaryRecord(hits, "EDDF"))
            << kernel.name << ", stretches of " << stretchBytes << ", " << threads << " threads";
        EXPECT_TRUE(outcome.codes.front().complete);
      }
    }
  }
}

// Every file mapped, however small, and searched in stretches that end
// anywhere in a page, on one thread and on several: the records of reading
// it, the result file among the entries included.
TEST_F(ScanEntriesTest, MappedFilesGiveTheRecordsOfReadOnes) {
  std::mt19937_64 random(13);
  const std::uint32_t plain = ReferencePack("EDDF"), shifted = plain * 32;
  std::string list, expected;
  std::int64_t hits = 0;
  const std::size_t sizes[] = {0, 3, 4, 4095, 4096, 4099, 70001, (3 << 20) + 3};
  for (std::size_t k = 0; k < std::size(sizes); ++k) {
    std::string bytes(sizes[k], '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 5 ? random() : 0);
    for (std::size_t at = random() % 200; at + 4 <= bytes.size(); at += 1 + random() % 9000) {
      Plant(bytes, at, (random() % 2 ? shifted : plain) + static_cast<std::uint32_t>(random() % 3) - 1);
    }
    const std::string name = std::to_string(k) + ".bgl";
    WriteFile(name, bytes);
    list += name + "\n";
    std::int64_t fileHits = 0;
    expected += ReferenceHitRecords(bytes, "EDDF", 1, name, &fileHits);
    hits += fileHits;
    if (k == 5) {
      list += "EDDF.txt\n";
      std::int64_t selfHits = 0;
      expected += ReferenceHitRecords(expected, "EDDF", 1, "EDDF.txt", &selfHits);
      hits += selfHits;
    }
  }
  list.pop_back();
  for (const std::uint64_t stretchBytes : {std::uint64_t{4099}, std::uint64_t{1} << 20}) {
    for (const int threads : {1, 2, 8}) {
      const RunOutcome outcome = RunOver(list, {"EDDF"}, "1", {threads, stretchBytes, &DefaultKernel(), 0});
      ASSERT_EQ(ReadFile("EDDF.txt"), expected + SummaryRecord(hits, "EDDF"))
          << "stretches of " << stretchBytes << ", " << threads << " threads";
      EXPECT_TRUE(outcome.codes.front().complete);
    }
  }
}

// A read that fails in a later stretch keeps the records before the failing
// byte, however far the threads have searched beyond it, and skips the rest
// of the file; the next file is read as always.
TEST_F(ScanEntriesTest, AReadErrorInAStretchKeepsWhatCameBeforeIt) {
  const std::uint64_t stretchBytes = 64 << 10;
  std::string bytes(6 * stretchBytes + 100, '\0');
  std::mt19937_64 random(3);
  for (char& c : bytes) c = static_cast<char>(random());
  const std::uint32_t shifted = ReferencePack("EDDF") * 32;
  for (std::uint64_t at = 17; at + 4 <= bytes.size(); at += 9001) Plant(bytes, at, shifted);
  WriteFile("big.bgl", bytes);
  WriteFile("after.bgl", std::string("\xE0\x8C\xB7\x01", 4));
  for (const std::uint64_t failsAt : {stretchBytes / 2, 3 * stretchBytes + 2, 3 * stretchBytes + 5, 6 * stretchBytes + 50}) {
    for (const int threads : {1, 3}) {
      testing::FaultPlan plan;
      plan.path = "big.bgl";
      plan.readFailsAt = failsAt;
      const testing::ScopedFaults faults(plan);
      RunOver("big.bgl\nafter.bgl", {"EDDF"}, "0", {threads, stretchBytes});
      std::int64_t hits = 0, afterHits = 0;
      const std::string before = ReferenceHitRecords(bytes.substr(0, failsAt), "EDDF", 0, "big.bgl", &hits);
      const std::string after = ReferenceHitRecords("\xE0\x8C\xB7\x01", "EDDF", 0, "after.bgl", &afterHits);
      EXPECT_EQ(ReadFile("EDDF.txt"), before + after + SummaryRecord(hits + afterHits, "EDDF"))
          << "read fails at " << failsAt << ", " << threads << " threads";
    }
  }
}

// A writer that throws while it writes what a worker found (no memory for a
// record, say) ends the run: the worker that waits for room in the buffer of
// its stretch, dense with hits, is let go instead of waited for.
TEST_F(ScanEntriesTest, AWriterThatThrowsLetsTheWorkersGo) {
  constexpr std::uint64_t kStretch = 256 << 10;
  std::string dense;
  while (dense.size() < 8 * kStretch) dense += "\xE0\x8C\xB7\x01";
  WriteFile("dense.bgl", dense);
  WriteFile("list.txt", "dense.bgl");
  struct Throwing final : RunSink {
    bool Begin(const EntryStart&) override { return true; }
    bool Missing() override { return true; }
    bool Take(const Hit& hit) override {
      if (hit.position >= 7 * kStretch) throw std::runtime_error("no room for a record");
      return true;
    }
  } throwing;
  ListEntries entries("list.txt", 1);
  RunRequest request;
  request.list = "list.txt";
  request.codes = {"EDDF"};
  request.tolerance = 0;
  request.scan = {3, &DefaultKernel(), kStretch};
  StopRequest stop;
  EXPECT_THROW(ScanEntries(entries, request, stop, {&throwing}), std::runtime_error);
}

// Writes the file into the folder `folders` names below root, making the
// folders that are missing, however long the path: folder by folder on
// POSIX systems, whose calls take at most 4,096 bytes of path, and in the
// \\?\ form on Windows, whose plain paths take 260 characters.
void WriteBelow(const std::string& root, const std::vector<std::string>& folders, const std::string& name,
                std::string_view bytes) {
#if defined(_WIN32)
  const std::u16string absolute = PathTextToUtf16(root);
  std::wstring path = L"\\\\?\\" + std::wstring(absolute.begin(), absolute.end());
  std::replace(path.begin(), path.end(), L'/', L'\\');
  for (const std::string& folder : folders) {
    path += L"\\" + std::wstring(folder.begin(), folder.end());
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  }
  path += L"\\" + std::wstring(name.begin(), name.end());
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
#else
  int at = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(at, 0);
  for (const std::string& folder : folders) {
    ASSERT_TRUE(::mkdirat(at, folder.c_str(), 0777) == 0 || errno == EEXIST);
    const int next = ::openat(at, folder.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(at);
    at = next;
    ASSERT_GE(at, 0);
  }
  const int file = ::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  ::close(at);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(file);
#endif
}

// Folders one in the other, with paths far beyond what the system takes in
// one call (4,096 bytes on Linux, 260 characters in a plain Windows path):
// every file in them is found and scanned, none reported missing.
TEST_F(ScanEntriesTest, AFolderIsScannedAtAnyDepthAndLengthOfPath) {
#if defined(_WIN32)
  // Wine, on which these tests run, takes no path beyond Linux's 4,096 bytes.
  constexpr int kDepth = 30;
  const std::string separator = "\\";
#else
  constexpr int kDepth = 60;
  const std::string separator = "/";
#endif
  const std::string hit = "\xE0\x8C\xB7\x01";
  testing::MakeFolder("lib");
  std::vector<std::string> folders;
  std::string below;
  std::vector<std::string> found;
  for (int depth = 0; depth < kDepth; ++depth) {
    folders.push_back(std::string(99, 'd') + static_cast<char>('a' + depth % 26));
    below += folders.back() + separator;  // as the walk names the path below the folder
    if (depth % 10 == 9) {
      WriteBelow(dir_.path() + "/lib", folders, "hit.bgl", hit);
      found.push_back(below + "hit.bgl");
    }
  }
  ASSERT_GE(found.back().size(), kDepth * 100u);
  FolderEntries entries("lib");
  EXPECT_EQ(entries.count(), kDepth / 10);
  EXPECT_TRUE(entries.unreadable().empty());
  RunRequest request;
  request.codes = {"EDDF"};
  request.tolerance = 0;
  StopRequest stop;
  const RunOutcome outcome = ScanEntries(entries, request, stop);
  EXPECT_EQ(outcome.missing, 0);
  std::sort(found.begin(), found.end());  // the run's order
  std::string expected;
  for (const std::string& path : found) expected += testing::CodeHitRecord("EDDF", PathInFolder("lib", path), 0);
  EXPECT_EQ(ReadFile("EDDF.txt"), expected + SummaryRecord(kDepth / 10, "EDDF"));
}

std::string RandomCode(std::mt19937_64& random) {
#if defined(_WIN32)
  // Windows names hold no '*', so no result file could be named after it.
  const std::string alphabet = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij-";
#else
  const std::string alphabet = " *0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij-";
#endif
  std::string code(random() % 5, ' ');
  for (char& c : code) c = alphabet[random() % alphabet.size()];
  return code;
}

// Every code of a pass gets the file that a run for it alone writes: random
// files with values near every code's targets, random sets of codes (the
// empty code, one-letter codes, codes sharing their targets), files named
// in the list twice and missing ones, on one thread and on several.
TEST_F(ScanEntriesTest, SeveralCodesInOnePassWriteTheFilesOfSeparateRuns) {
  std::mt19937_64 random(12);
  for (int round = 0; round < 12; ++round) {
    std::vector<std::string> codes;
    const std::size_t count = round < 4 ? 1 + round : 8 + random() % 57;
    while (codes.size() < count) {
      std::string code = round == 0 ? "" : RandomCode(random);
      const std::string upper = UpperCase1252(code);
      const bool known = std::any_of(codes.begin(), codes.end(), [&](const std::string& c) {
        return UpperCase1252(c) == upper || ResultFileName(c) == ResultFileName(code);
      });
      if (!known) codes.push_back(code);
    }
    std::string list;
    for (int k = 0; k < 5; ++k) {
      std::string bytes(random() % 20000, '\0');
      for (char& c : bytes) c = static_cast<char>(random() % 5 ? random() : 0);
      for (int p = 0; p < 200 && bytes.size() >= 4; ++p) {
        const std::uint32_t ident = ReferencePack(UpperCase1252(codes[random() % codes.size()]));
        Plant(bytes, random() % (bytes.size() - 3), (random() % 2 ? ident * 32 : ident) + random() % 5 - 2);
      }
      WriteFile(std::to_string(k) + ".bgl", bytes);
      list += std::to_string(k) + ".bgl\n";
    }
    list += "missing.bgl\n3.bgl";
    const std::string tolerance = std::to_string(random() % 10);
    const int threads = 1 + round % 4;
    std::vector<std::string> alone;
    for (const std::string& code : codes) {
      RunOver(list, {code}, tolerance, {threads, 4096});
      alone.push_back(ReadFile(ResultFileName(code)));
    }
    const RunOutcome outcome = RunOver(list, codes, tolerance, {threads, 4096});
    ASSERT_EQ(outcome.codes.size(), codes.size());
    for (std::size_t k = 0; k < codes.size(); ++k) {
      ASSERT_EQ(ReadFile(ResultFileName(codes[k])), alone[k]) << "round " << round << ", code '" << codes[k] << "'";
      EXPECT_TRUE(outcome.codes[k].complete);
    }
    EXPECT_EQ(outcome.entries, 7);
    EXPECT_EQ(outcome.missing, 1);
  }
}

// One code's file failing takes nothing from the others; the run reads on
// for them, and reads no further once none can take records.
TEST_F(ScanEntriesTest, ACodeWhoseFileFailsLeavesTheOthersWhole) {
  const std::string eddfThenA("\xE0\x8C\xB7\x01\x80\x01\x00\x00", 8);
  WriteFile("a.bgl", eddfThenA);
  {
    testing::FaultPlan plan;
    plan.path = "EDDF.txt";
    plan.writeBudget = 0;
    const testing::ScopedFaults faults(plan);
    const RunOutcome outcome = RunOver("a.bgl\nmissing.bgl", {"EDDF", "A"}, "0", {});
    EXPECT_FALSE(outcome.codes[0].complete);
    EXPECT_TRUE(outcome.codes[1].complete);
  }
  EXPECT_EQ(ReadFile("EDDF.txt"), "");
  EXPECT_EQ(ReadFile("A.txt"), ReferenceHitRecords(eddfThenA, "A", 0, "a.bgl") +
                                   MissingRecord("missing.bgl", 2) + SummaryRecord(1, "A"));
}

}  // namespace
}  // namespace vorlane
