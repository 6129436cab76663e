// The command-line tool over real sizes: a sparse file beyond 4 GiB, a list
// of 100,000 entries, a binary file as the list, a list line of 1 MiB, a run
// killed in the middle of its writes, and files dense with hits scanned ahead
// or waiting to be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/reference_list.h"
#include "tests/support/reference_scan.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::CodeHitRecord;
using testing::IlsHitRecord;
using testing::MissingRecord;
using testing::ReadFile;
using testing::ReferenceHitRecords;
using testing::SummaryRecord;
using testing::WriteFile;

const std::string kEddfShifted = "\xE0\x8C\xB7\x01";
const std::string kEddfPlain("\x67\xBC\x0D\x00", 4);

class SoakTest : public ::testing::Test {
 protected:
  // Runs vorlane-scan on list.txt in the test's folder; expects it to finish
  // with the exit status (0: something found, 1: nothing).
  void Scan(const std::string& code, const std::string& tolerance, int exitCode = 0) {
    const testing::ProcessResult result = testing::RunProcess({testing::ProgramPath("vorlane-scan"), "list.txt", code, tolerance}, dir_.path());
    EXPECT_EQ(result.exitCode, exitCode) << result.err;
  }

  testing::TempDir dir_;
};

TEST_F(SoakTest, PositionsBeyond4GiBArePrintedInFull) {
  constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;
  const int fd = ::open((dir_ / "big.bgl").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(k4GiB + 0x2000)), 0);  // sparse: zeros cost no disk
  const struct {
    std::uint64_t at;
    const std::string& value;
  } plants[] = {{k4GiB - 2, kEddfShifted}, {k4GiB + 0x800, kEddfPlain}, {k4GiB + 0x1FFC, kEddfShifted}};
  for (const auto& plant : plants) {
    ASSERT_EQ(::pwrite(fd, plant.value.data(), 4, static_cast<off_t>(plant.at)), 4);
  }
  ASSERT_EQ(::close(fd), 0);
  WriteFile(dir_ / "list.txt", "big.bgl");
  Scan("EDDF", "0");
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), CodeHitRecord("EDDF", "big.bgl", 0xFFFFFFFE) +
                                            IlsHitRecord("EDDF", "big.bgl", 0x100000800) +
                                            CodeHitRecord("EDDF", "big.bgl", 0x100001FFC) + SummaryRecord(3, "EDDF"));
}

TEST_F(SoakTest, ARunOver100000EntriesReportsEachInOrder) {
  WriteFile(dir_ / "hit.bgl", kEddfShifted);
  const std::string hit = ReferenceHitRecords(kEddfShifted, "EDDF", 0, "hit.bgl");
  std::string list;
  std::string expected;
  constexpr int kEntries = 100000;
  for (int i = 0; i < kEntries; ++i) {
    const std::string entry = i % 1000 == 7 ? "hit.bgl" : "gone/" + std::to_string(i) + ".bgl";
    list += entry + (i + 1 < kEntries ? "\n" : "");
    expected += i % 1000 == 7 ? hit : MissingRecord(entry, i + 1);
  }
  WriteFile(dir_ / "list.txt", list);
  Scan("EDDF", "0");
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), expected + SummaryRecord(kEntries / 1000, "EDDF"));
}

TEST_F(SoakTest, ABinaryFileAsTheListGivesOneMissingFileRecordPerLine) {
  std::mt19937_64 random(20261211);
  std::string content(std::size_t{4} << 20, '\0');
  for (char& c : content) {
    c = static_cast<char>(random());
    if (c == '\x1A') c = '\x1B';  // so that the whole file is content
  }
  content.replace(1 << 20, 10000, std::string(10000, '\xAB'));  // a line past the 4096-byte cap
  WriteFile(dir_ / "list.txt", content);
  Scan("EDDF", "1", 1);
  const std::vector<std::string> entries = testing::ReferenceListEntries(content);
  std::string expected;
  for (std::size_t i = 0; i < entries.size(); ++i) expected += MissingRecord(entries[i], static_cast<std::int64_t>(i + 1));
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), expected + SummaryRecord(0, "EDDF"));
}

TEST_F(SoakTest, AListLineOf1MiBIsOneMissingEntry) {
  WriteFile(dir_ / "hit.bgl", kEddfShifted);
  const std::string line = "hit.bgl" + std::string(std::size_t{1} << 20, 'x');
  WriteFile(dir_ / "list.txt", line + "\r\nhit.bgl");
  Scan("EDDF", "0");
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), MissingRecord(line.substr(0, 4096), 1) +
                                            ReferenceHitRecords(kEddfShifted, "EDDF", 0, "hit.bgl") +
                                            SummaryRecord(1, "EDDF"));
}

// Each entry forms about 30 MB of records, far more than a run may hold while
// it writes an earlier entry; the files scanned ahead must wait instead.
TEST_F(SoakTest, FilesDenseWithHitsScannedAheadStayInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers hold freed and shadow memory, so peak memory means nothing here";
#endif
  const std::string zeros(256 << 10, '\0');
  WriteFile(dir_ / "z.bgl", zeros);
  WriteFile(dir_ / "list.txt", "z.bgl\nz.bgl\nz.bgl\nz.bgl\nz.bgl\nz.bgl");
  const testing::ProcessResult result =
      testing::RunProcess({testing::ProgramPath("vorlane-scan"), "--threads", "4", "list.txt", "", "0"}, dir_.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  rusage usage {};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 64 << 10) << "peak resident KiB";

  const std::string entry = ReferenceHitRecords(zeros, "", 0, "z.bgl");
  const std::string written = ReadFile(dir_ / ".txt");
  ASSERT_EQ(written.size(), 6 * entry.size() + SummaryRecord(6 * 2 * (zeros.size() - 3), "").size());
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(written.compare(k * entry.size(), entry.size(), entry), 0) << k;
}

// While the run writes a first entry dense with hits, 63 workers finish the
// entries after it, each holding its records until the run gets there; how
// many of them may wait must not grow with the thread count or the
// descriptor limit.
TEST_F(SoakTest, EntriesWaitingToBeWrittenStayInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers hold freed and shadow memory, so peak memory means nothing here";
#endif
  const std::string dense(1 << 20, '\0');
  const std::string small(270, '\0');  // about 30 KB of records, less than a buffer holds
  WriteFile(dir_ / "dense.bgl", dense);
  WriteFile(dir_ / "s.bgl", small);
  std::string list = "dense.bgl";
  for (int k = 0; k < 2000; ++k) list += "\ns.bgl";
  WriteFile(dir_ / "list.txt", list);
  const testing::ProcessResult result =
      testing::RunProcess({testing::ProgramPath("vorlane-scan"), "--threads", "64", "list.txt", "", "0"}, dir_.path(), [] {
        rlimit descriptors{};
        ::getrlimit(RLIMIT_NOFILE, &descriptors);
        descriptors.rlim_cur = descriptors.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &descriptors);
      });
  ASSERT_EQ(result.exitCode, 0) << result.err;
  rusage usage {};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 64 << 10) << "peak resident KiB";

  const std::string first = ReferenceHitRecords(dense, "", 0, "dense.bgl");
  const std::string each = ReferenceHitRecords(small, "", 0, "s.bgl");
  const std::string written = ReadFile(dir_ / ".txt");
  ASSERT_EQ(written.size(), first.size() + 2000 * each.size() +
                                SummaryRecord(2 * (dense.size() - 3) + 2000 * 2 * (small.size() - 3), "").size());
  EXPECT_EQ(written.compare(0, first.size(), first), 0);
  for (std::size_t k = 0; k < 2000; ++k) {
    ASSERT_EQ(written.compare(first.size() + k * each.size(), each.size(), each), 0) << "entry " << k + 2;
  }
}

// A file of 1 GiB whose every stretch holds a patch dense with hits: the 63
// workers that search the stretches ahead must wait with their hits instead
// of piling them up until the run gets there.
TEST_F(SoakTest, AFileDenseWithHitsInEveryStretchStaysInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers hold freed and shadow memory, so peak memory means nothing here";
#endif
  constexpr std::uint64_t kSize = std::uint64_t{1} << 30;
  constexpr std::uint64_t kEvery = std::uint64_t{16} << 20;
  constexpr std::uint64_t kPatch = 16 << 10;  // 4,096 hits
  const int fd = ::open((dir_ / "big.bgl").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kSize)), 0);  // sparse: zeros cost no disk
  std::string patch;
  while (patch.size() < kPatch) patch += kEddfShifted;
  std::string expected;
  for (std::uint64_t at = kEvery / 2; at < kSize; at += kEvery) {
    ASSERT_EQ(::pwrite(fd, patch.data(), patch.size(), static_cast<off_t>(at)), static_cast<ssize_t>(patch.size()));
    for (std::uint64_t hit = at; hit < at + kPatch; hit += 4) expected += CodeHitRecord("EDDF", "big.bgl", hit);
  }
  ::close(fd);
  WriteFile(dir_ / "list.txt", "big.bgl");
  const testing::ProcessResult result =
      testing::RunProcess({testing::ProgramPath("vorlane-scan"), "--threads", "64", "list.txt", "EDDF", "0"}, dir_.path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  rusage usage {};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 64 << 10) << "peak resident KiB";
  EXPECT_EQ(ReadFile(dir_ / "EDDF.txt"), expected + SummaryRecord(static_cast<std::int64_t>(kSize / kEvery * kPatch / 4), "EDDF"));
}

TEST_F(SoakTest, ARunKilledInMidWriteLeavesOnlyWholeCorrectRecords) {
  // The empty code hits twice at every window of zeros: a long stream of
  // writes, cut off by the kill.
  WriteFile(dir_ / "zeros.bgl", std::string(std::size_t{16} << 20, '\0'));
  WriteFile(dir_ / "list.txt", "zeros.bgl");
  const pid_t child = testing::StartProcess({testing::ProgramPath("vorlane-scan"), "list.txt", "", "0"}, dir_.path());
  const std::string result = dir_ / ".txt";
  constexpr off_t kKillAfter = 1 << 20;
  int status = 0;
  for (struct stat written {}; ::stat(result.c_str(), &written) != 0 || written.st_size < kKillAfter;) {
    if (::waitpid(child, &status, WNOHANG) == child) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended before the kill";

  const std::string content = ReadFile(result);
  ASSERT_GE(content.size(), static_cast<std::size_t>(kKillAfter));
  // Each window gives two records of more than 40 bytes.
  const std::string expected = ReferenceHitRecords(std::string(content.size() / 80 + 4, '\0'), "", 0, "zeros.bgl");
  ASSERT_GT(expected.size(), content.size());
  EXPECT_EQ(expected.compare(0, content.size(), content), 0) << "records differ from the reference";
  // A hit record ends in an empty line; the next one begins with a line end.
  // The kernel may end a killed write between two pages of the file, so the
  // last record may be cut there, and only there.
  const bool wholeRecords = content.ends_with("\r\n\r\n") && !content.ends_with("\r\n\r\n\r\n");
  EXPECT_TRUE(wholeRecords || content.size() % 4096 == 0) << "the last record is cut inside a page";
}

// Ctrl-C, a hang-up or a request to terminate, at any moment of a run: the
// run ends after the record that it is writing, never inside one, and the
// process says which signal ended it.
TEST_F(SoakTest, ARunStoppedBySignalsLeavesOnlyWholeRecords) {
  // A path of some 3,800 bytes: each record takes several writes' worth of
  // pages, which a process ended in mid-write would cut.
  std::string folder = ".";
  while (folder.size() < 3700) {
    folder += "/" + std::string(200, 'p');
    ASSERT_EQ(::mkdir((dir_ / folder).c_str(), 0777), 0);
  }
  const std::string path = folder + "/dense.bgl";
  std::string dense;
  for (int k = 0; k < 20000; ++k) dense += kEddfShifted;
  WriteFile(dir_ / path, dense);
  WriteFile(dir_ / "list.txt", path);
  const std::string full = ReferenceHitRecords(dense, "EDDF", 0, path);
  const std::string result = dir_ / "EDDF.txt";

  // Waits until the run has written its first bytes, or has ended; true if
  // it is still running then.
  const auto awaitFirstRecord = [&](pid_t child, int& status) {
    for (struct stat written {}; ::stat(result.c_str(), &written) != 0 || written.st_size == 0;) {
      if (::waitpid(child, &status, WNOHANG) == child) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  };
  // How long an uninterrupted run writes on this machine now, so that the
  // signals below can aim at its writing whatever the machine's speed: the
  // shortest of three runs, since a run slowed by other work would aim the
  // signals past the end of the faster ones.
  int status = 0;
  pid_t child = 0;
  auto writing = std::chrono::microseconds::max();
  for (int run = 0; run < 3; ++run) {
    ::unlink(result.c_str());
    child = testing::StartProcess({testing::ProgramPath("vorlane-scan"), "list.txt", "EDDF", "0"}, dir_.path());
    ASSERT_TRUE(awaitFirstRecord(child, status)) << "the run wrote nothing";
    const auto writingStarted = std::chrono::steady_clock::now();
    ::waitpid(child, &status, 0);
    writing = std::min(writing, std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - writingStarted));
    ASSERT_EQ(ReadFile(result), full + SummaryRecord(20000, "EDDF"));
  }

  std::mt19937 random(9);
  int stoppedInMidRun = 0;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (int round = 0; round < 8; ++round) {
      ::unlink(result.c_str());
      child = testing::StartProcess({testing::ProgramPath("vorlane-scan"), "list.txt", "EDDF", "0"}, dir_.path());
      // Every fourth signal comes at once, before the run writes anything;
      // the others at a random moment of the first half of its writing.
      const bool running = round % 4 == 0 || awaitFirstRecord(child, status);
      if (running) {
        if (round % 4 != 0) std::this_thread::sleep_for(std::chrono::microseconds(random() % (writing.count() / 2 + 1)));
        ::kill(child, signal);
        ::waitpid(child, &status, 0);
      }
      const std::string written = testing::Exists(result) ? ReadFile(result) : "";
      // A run that ended before the signal reached it is whole, whatever
      // the signal then did to the process.
      if (written == full + SummaryRecord(20000, "EDDF")) continue;
      EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an incomplete result passed for a success";
      // Outside the run the signal ends the process as it always does.
      const bool outsideTheRun = WIFSIGNALED(status) && WTERMSIG(status) == signal;
      EXPECT_TRUE(outsideTheRun || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal))
          << "signal " << signal << ", status " << status;
      EXPECT_EQ(full.compare(0, written.size(), written), 0) << "signal " << signal << " round " << round;
      EXPECT_TRUE(written.empty() || (written.ends_with("\r\n\r\n") && !written.ends_with("\r\n\r\n\r\n")))
          << "the last record is cut, signal " << signal << " round " << round;
      if (!written.empty() && written.size() < full.size()) ++stoppedInMidRun;
    }
  }
  EXPECT_GE(stoppedInMidRun, 6) << "too few signals arrived while records were being written";
}

}  // namespace
}  // namespace vorlane
