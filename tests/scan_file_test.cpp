/*
 * Tests the scan of one entry through the test helpers: ScanEntry writes one code's records for an
 * entry at a given tolerance, and ScanHits returns the typed hits of a match mode. ScopedFaults,
 * built from a FaultPlan naming a path, hooks that path's opens and reads: it can fail a read at
 * an offset, run code before the open or at a read offset, and count opens. Expected records come
 * from ReferenceHitRecords over the bytes the scan should have read. Each test runs in a fresh
 * temporary folder that it is moved into.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/fault_hooks.h"
#include "tests/support/reference_scan.h"
#include "tests/support/scan_records.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::FaultPlan;
using testing::MissingRecord;
using testing::ReferenceHitRecords;
using testing::ScopedFaults;
using testing::ScopedChdir;
using testing::TempDir;
using testing::WriteFile;

class ScanFileTest : public ::testing::Test {
 protected:
  // Scans the entry and returns its records.
  std::string Scan(const std::string& entry, const std::string& code, const std::string& tolerance,
                   std::int64_t index = 0) {
    // hits_ is overwritten on every call, so a test checks the count of the call just made, next
    // to the record text it returns.
    const testing::ScannedEntry scanned = testing::ScanEntry(entry, code, tolerance, {.index = index});
    hits_ = scanned.hits;
    return scanned.records;
  }

  TempDir dir_;
  // Declared after dir_ because members are built in declaration order, so the folder exists
  // before the move into it. They are destroyed in reverse, so the test leaves the folder before
  // it is removed.
  ScopedChdir here_{dir_.path()};
  std::int64_t hits_ = 0;
};

TEST_F(ScanFileTest, ReportsEveryHitOfTheWorkedExamples) {
  std::string bytes(40, '\x55');
  bytes.replace(16, 4, "\xE0\x8C\xB7\x01");  // EDDF shifted
  // The count of 4 is needed because the literal holds a NUL byte; without it, replace would stop
  // at the NUL and write three bytes. Little-endian, these bytes are 0x000DBC67 = 900199, and
  // 900199 × 32 = 0x01B78CE0, the dword written at 16.
  bytes.replace(30, 4, "\x67\xBC\x0D\x00", 4);  // EDDF plain
  WriteFile("a.bgl", bytes);
  // Positions are printed in hex: offset 16 is 0x10 and offset 30 is 0x1E.
  EXPECT_EQ(Scan("a.bgl", "EDDF", "0"),
            "\r\nEDDF found in file a.bgl at position 0x10\r\n\r\n"
            "\r\nILS ID EDDF in Runway-record found in file a.bgl at position 0x1E\r\n\r\n");
  EXPECT_EQ(hits_, 2);
}

// EDDF stored as an airport's ident (type tag 1), a runway's (tag 9), an
// ILS ident, and as the airport of a record in region LK (896): each mode
// finds what it searches for, with the dword that holds it.
TEST_F(ScanFileTest, EachModeFindsWhatItSearchesFor) {
  std::string bytes(80, '\x55');
  bytes.replace(0x10, 4, "\xE1\x8C\xB7\x01");  // 900199 × 32 + 1
  bytes.replace(0x20, 4, "\xE9\x8C\xB7\x01");  // 900199 × 32 + 9
  bytes.replace(0x30, 4, "\x67\xBC\x0D\x00", 4);  // 900199
  // 900199 × 2048 = 0x6DE33800, so its low 11 bits hold 896 (0x380), giving 0x6DE33B80.
  bytes.replace(0x40, 4, "\x80\x3B\xE3\x6D");  // 900199 × 2048 + 896
  WriteFile("a.bgl", bytes);
  const std::string eddf[] = {"eddf"};
  const struct {
    MatchMode mode;
    const char* tolerance;
    std::vector<Hit> hits;
  } cases[] = {
      {MatchMode::Tolerance, "1", {{0x10, 0, HitKind::Code, 0x01B78CE1}, {0x30, 0, HitKind::Ils, 0x000DBC67}}},
      {MatchMode::Ident,
       "",
       {{0x10, 0, HitKind::Ident, 0x01B78CE1}, {0x20, 0, HitKind::Ident, 0x01B78CE9},
        {0x30, 0, HitKind::Plain, 0x000DBC67}}},
      {MatchMode::Airport, "", {{0x40, 0, HitKind::Airport, 0x6DE33B80}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::ScanHits("a.bgl", eddf, c.mode, c.tolerance), c.hits) << static_cast<int>(c.mode);
  }
}

TEST_F(ScanFileTest, ShortFilesHaveNoDwordAndNoRecord) {
  // Fewer than four bytes hold no whole dword, so there is nothing to compare and no record is
  // written.
  for (std::size_t size : {0, 1, 3}) {
    WriteFile("short.bgl", std::string(size, '\0'));
    EXPECT_EQ(Scan("short.bgl", "", "0"), "") << size;
    EXPECT_EQ(hits_, 0);
  }
  WriteFile("four.bgl", std::string(4, '\0'));
  EXPECT_EQ(Scan("four.bgl", "", "0"),
            "\r\n found in file four.bgl at position 0x0\r\n\r\n"
            "\r\nILS ID  in Runway-record found in file four.bgl at position 0x0\r\n\r\n");
}

TEST_F(ScanFileTest, EmptyCodeOnZeroBytesHitsTwiceAtEveryOffset) {
  WriteFile("zeros.bgl", std::string(5, '\0'));
  EXPECT_EQ(Scan("zeros.bgl", "", "0"), testing::ReferenceHitRecords(std::string(5, '\0'), "", 0, "zeros.bgl"));
  // Five bytes hold dwords at offsets 0 and 1, and each gives two records, so there are 4 hits.
  EXPECT_EQ(hits_, 4);
}

TEST_F(ScanFileTest, ToleranceTextIsReadAsANumber) {
  std::string bytes;
  for (std::uint32_t v : {381u, 382u, 383u, 384u, 385u, 386u, 387u}) {
    bytes.append(reinterpret_cast<const char*>(&v), 4);  // little-endian host
  }
  WriteFile("t.bgl", bytes);
  struct Case { const char* tolerance; int asNumber; };
  // Text that is not a number, and empty text, scan as tolerance 0. The code is given in lower
  // case and checked against the reference for "A".
  for (const Case c : {Case{"0", 0}, Case{"2", 2}, Case{"x", 0}, Case{"9", 9}, Case{"", 0}}) {
    EXPECT_EQ(Scan("t.bgl", "a", c.tolerance), testing::ReferenceHitRecords(bytes, "A", c.asNumber, "t.bgl"))
        << c.tolerance;
  }
  // A negative tolerance gives no records at all.
  EXPECT_EQ(Scan("t.bgl", "A", "-1"), "");
}

#if !defined(_WIN32)
// POSIX's kinds of file, and paths beyond Windows's plain length;
// tests/base_win32 has Windows's.
TEST_F(ScanFileTest, OnlyRegularFilesAreOpenedAndScanned) {
  ASSERT_EQ(::mkdir("folder.bgl", 0777), 0);
  ASSERT_EQ(::mkfifo("pipe.bgl", 0666), 0);  // opening it would wait for a writer
  ASSERT_EQ(::symlink("/dev/zero", "device.bgl"), 0);
  WriteFile("real.bgl", std::string(8, '\0'));
  // This entry is 11 bytes with an embedded NUL. It must count as missing and must not be cut at
  // the NUL into real.bgl.
  const std::string withNul("real.bgl\0.x", 11);
  const struct {
    std::string entry;
    std::int64_t index;
  } missing[] = {{"", 0},        {"absent.bgl", 4}, {"folder.bgl", 1}, {"pipe.bgl", 2},
                 {withNul, 7},   {"/dev/zero", 3},  {"device.bgl", 5}, {"/dev/tty", 6}};
  for (const auto& m : missing) {
    FaultPlan watch;
    // The plan names only a path, so it changes nothing and just counts opens of that entry.
    watch.path = m.entry;
    const ScopedFaults faults(watch);
    // The index is zero-based, and the missing record shows index + 1.
    EXPECT_EQ(Scan(m.entry, "", "0", m.index), MissingRecord(m.entry, static_cast<int>(m.index + 1)));
    EXPECT_EQ(hits_, 0);
    EXPECT_EQ(faults.opens(), 0) << m.entry << " was opened";  // a device may act on being opened
  }
}

TEST_F(ScanFileTest, AFileSwappedForAPipeBetweenLookingAndOpeningIsNotScanned) {
  WriteFile("swap.bgl", std::string(8, '\0'));
  FaultPlan plan;
  plan.path = "swap.bgl";
  plan.beforeOpen = [] {
    ASSERT_EQ(::unlink("swap.bgl"), 0);
    ASSERT_EQ(::mkfifo("swap.bgl", 0666), 0);
  };
  const ScopedFaults faults(plan);
  EXPECT_EQ(Scan("swap.bgl", "", "0"), MissingRecord("swap.bgl", 1));
  EXPECT_EQ(faults.opens(), 1);
}

TEST_F(ScanFileTest, LongPathsToExistingFilesAreScanned) {
  std::string folder = ".";
  // Each step adds 61 characters, so five steps give 1 + 5 × 61 = 306 characters.
  while (folder.size() < 300) {
    folder += "/" + std::string(60, 'd');
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
  }
  const std::string path = folder + "/file.bgl";
  WriteFile(path, std::string("\x80\x01\x00\x00", 4));
  ASSERT_GT(path.size(), 300u);
  EXPECT_EQ(Scan(path, "A", "0"), "\r\nA found in file " + path + " at position 0x0\r\n\r\n");
}
#endif

constexpr std::uint64_t kReadBlock = std::uint64_t{256} << 10;

TEST_F(ScanFileTest, AScanStopsWhereItsSinkRefuses) {
  std::string bytes(4 * kReadBlock, '\x55');
  // Hits fall every half block: at 0, 128 KiB, 256 KiB and so on, eight in all.
  for (std::uint64_t at = 0; at < bytes.size(); at += kReadBlock / 2) bytes.replace(at, 4, "\xE0\x8C\xB7\x01");
  WriteFile("a.bgl", bytes);
  for (const int accepted : {0, 1, 3}) {
    std::uint64_t lastRead = 0;
    FaultPlan watch;
    watch.path = "a.bgl";
    watch.onRead = [&](std::uint64_t offset) { lastRead = offset; };
    const ScopedFaults faults(watch);
    const testing::ScannedEntry scanned = testing::ScanEntry("a.bgl", "EDDF", "0", {.acceptedHits = accepted});
    // The first `accepted` hits end at (accepted − 1) × half a block + 4. For 3, that is 256 KiB +
    // 4, covering the hits at 0, 128 KiB and 256 KiB. For 0, no bytes count. The check that
    // follows bounds the last read offset: for 3 it must stay under 2 × 256 KiB, so the third
    // block is never read.
    const std::string firstHits = bytes.substr(0, accepted == 0 ? 0 : (accepted - 1) * kReadBlock / 2 + 4);
    EXPECT_EQ(scanned.records, ReferenceHitRecords(firstHits, "EDDF", 0, "a.bgl")) << accepted;
    EXPECT_EQ(scanned.end, SearchEnd::Stopped);
    // A refused record, or a sink that takes no more, ends the reading at once.
    EXPECT_LT(lastRead, (accepted / 2 + 1) * kReadBlock) << accepted;
  }
}

TEST_F(ScanFileTest, RecordsNameTheUpperCaseCode) {
  WriteFile("a.bgl", std::string("\x80\x01\x00\x00", 4));
  EXPECT_EQ(Scan("a.bgl", "a", "0"), "\r\nA found in file a.bgl at position 0x0\r\n\r\n");
}

// Bytes in which the shifted EDDF lies at every 13th offset, so that cuts at
// neighbouring offsets fall at different places of a hit.
std::string HitsEvery13Bytes(std::size_t size) {
  // Each 13-byte period is the 4 hit bytes followed by 9 filler bytes, cut to the size asked for.
  std::string bytes;
  while (bytes.size() < size) bytes += std::string("\xE0\x8C\xB7\x01", 4) + std::string(9, '\x55');
  bytes.resize(size);
  return bytes;
}

TEST_F(ScanFileTest, AReadErrorKeepsTheRecordsBeforeItAndSkipsTheRest) {
  std::string bytes(2 * kReadBlock + 17, '\x55');
  // The hit at kReadBlock − 2 straddles the boundary between the first two read blocks, while the
  // one at kReadBlock − 6 ends just before it.
  const std::vector<std::uint64_t> hits = {0, 91, kReadBlock - 6, kReadBlock - 2, kReadBlock + 2, 2 * kReadBlock + 13};
  for (const std::uint64_t at : hits) bytes.replace(at, 4, "\xE0\x8C\xB7\x01");
  WriteFile("a.bgl", bytes);
  // A failure at 1 leaves no whole dword, and one past the end is never reached, so that case
  // keeps every record.
  std::vector<std::uint64_t> failures = {1, kReadBlock, bytes.size() + 1};
  // Failing from hit + 2 to hit + 5 cuts the hit until hit + 4, the first offset at which all four
  // of its bytes were read.
  for (const std::uint64_t hit : hits) {
    for (std::uint64_t at = hit + 2; at <= hit + 5; ++at) failures.push_back(at);  // cutting the hit or not
  }
  for (const std::uint64_t at : failures) {
    FaultPlan plan;
    plan.path = "a.bgl";
    plan.readFailsAt = at;
    const ScopedFaults faults(plan);
    EXPECT_EQ(Scan("a.bgl", "EDDF", "0"), ReferenceHitRecords(bytes.substr(0, at), "EDDF", 0, "a.bgl"))
        << "read fails at " << at;
  }
  FaultPlan unreadable;
  unreadable.path = "a.bgl";
  unreadable.readFailsAt = 0;
  const ScopedFaults faults(unreadable);
  // A failure at offset 0 reads nothing, so the entry is reported missing, numbered 4 + 1 = 5.
  EXPECT_EQ(Scan("a.bgl", "EDDF", "0", 4), MissingRecord("a.bgl", 5));
}

TEST_F(ScanFileTest, AFileChangedWhileScannedGivesTheRecordsOfTheBytesRead) {
  const std::string original = HitsEvery13Bytes(kReadBlock + 5000);
  const std::string grown = original + std::string(20, '\x55') + HitsEvery13Bytes(3000);
  const struct {
    const char* name;
    std::uint64_t at;
    std::string becomes;
    std::string read;
  } cases[] = {
      {"shrinks behind the reader", kReadBlock + 100, original.substr(0, 1000), original.substr(0, kReadBlock + 100)},
      {"shrinks ahead of the reader", 1000, original.substr(0, kReadBlock + 201), original.substr(0, kReadBlock + 201)},
      {"emptied", 10, "", original.substr(0, 10)},
      // The size is taken when the scan starts: what is added after it, as to
      // a result file that is its own entry, is never read.
      {"grows", kReadBlock + 100, grown, original},
  };
  for (const auto& c : cases) {
    WriteFile("a.bgl", original);
    FaultPlan plan;
    plan.path = "a.bgl";
    // The change runs when reading reaches offset `at`. The expected records are those of `read`:
    // bytes up to `at` when the file shrinks behind the reader, the shortened file when it shrinks
    // ahead, and only the original length when it grows.
    plan.changeAt = c.at;
    plan.change = [&c] { WriteFile("a.bgl", c.becomes); };
    const ScopedFaults faults(plan);
    EXPECT_EQ(Scan("a.bgl", "EDDF", "0"), ReferenceHitRecords(c.read, "EDDF", 0, "a.bgl")) << c.name;
  }
}

}  // namespace
}  // namespace vorlane
