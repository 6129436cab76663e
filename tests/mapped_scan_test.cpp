// The search of a file in mapped bytes: the records that reading it gives,
// whatever the window it is mapped in; and a file that shrinks under its
// mapping, which must not end the process, keeps the records before its new
// end, as reading it would.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <random>
#include <string>

#include "base/file.h"
#include "base/mapped_file.h"
#include "tests/support/fault_hooks.h"
#include "tests/support/reference_scan.h"
#include "tests/support/scan_records.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::FaultPlan;
using testing::ReferenceHitRecords;
using testing::ScopedFaults;
using testing::WriteFile;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
const std::string kEddfShifted = "\xE0\x8C\xB7\x01";
const std::string kEddfPlain("\x67\xBC\x0D\x00", 4);

class MappedScanTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  testing::ScopedChdir here_{dir_.path()};
};

// Random bytes with EDDF's targets across every page, window and MiB
// boundary (where the search is cut into pieces), and a run of zeros in which
// the empty code hits twice at every offset, far more often than a piece's
// hits are held at once.
std::string Planted(std::size_t size) {
  std::mt19937_64 random(5);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  for (std::size_t edge = 4096; edge < size; edge += 4096) {
    const std::size_t at = edge - random() % 6;
    if (at + 4 <= size) bytes.replace(at, 4, random() % 2 ? kEddfShifted : kEddfPlain);
  }
  bytes.replace(kMiB - 3000, 6000, std::string(6000, '\0'));
  return bytes;
}

TEST_F(MappedScanTest, MappedBytesGiveTheRecordsOfReadOnes) {
  const std::string bytes = Planted(2 * kMiB + 4097);
  WriteFile("a.bgl", bytes);
  for (const std::uint64_t window : {std::uint64_t{4096}, std::uint64_t{256} << 10, 16 * kMiB}) {
    for (const char* code : {"EDDF", ""}) {
      const testing::ScannedEntry scanned = testing::ScanEntry("a.bgl", code, "1", {.mapWindow = window});
      EXPECT_EQ(scanned.records, ReferenceHitRecords(bytes, code, 1, "a.bgl")) << "window " << window << ", '" << code << "'";
      EXPECT_EQ(scanned.end, SearchEnd::Complete);
    }
  }
}

// A file that the tests' faults concern is not mapped unless they allow it,
// so that their reads, and their failures, are seen.
TEST_F(MappedScanTest, AFileWhoseReadsAreMadeToFailIsRead) {
  const std::string bytes = Planted(kMiB + 100);
  WriteFile("a.bgl", bytes);
  FaultPlan plan;
  plan.path = "a.bgl";
  plan.readFailsAt = 300001;
  const ScopedFaults faults(plan);
  const testing::ScannedEntry scanned = testing::ScanEntry("a.bgl", "EDDF", "0", {.mapWindow = 16 * kMiB});
  EXPECT_EQ(scanned.records, ReferenceHitRecords(bytes.substr(0, 300001), "EDDF", 0, "a.bgl"));
  EXPECT_EQ(scanned.end, SearchEnd::ReadError);
}

#if !defined(_WIN32)
// The file is cut once it is mapped, before a byte of it is touched: the
// pages beyond its new end are gone (touching them faults), and the rest of
// the page that holds the end reads as zeros, which are no bytes of the file.
TEST_F(MappedScanTest, AFileThatShrinksUnderItsMappingKeepsTheRecordsBeforeItsNewEnd) {
  const std::string bytes = Planted(2 * kMiB + 4097);
  const std::uint64_t cuts[] = {0, 3, 100, 4096, 4097, 256 << 10, kMiB - 2990, kMiB - 2, kMiB + 5000, bytes.size() - 2};
  for (const std::uint64_t window : {std::uint64_t{256} << 10, 16 * kMiB}) {
    for (const std::uint64_t cut : cuts) {
      for (const char* code : {"EDDF", ""}) {
        WriteFile("a.bgl", bytes);
        FaultPlan plan;
        plan.path = "a.bgl";
        plan.mapping = true;
        bool cutAlready = false;
        plan.onMap = [&](std::uint64_t, std::size_t) {
          if (!cutAlready) {
            ASSERT_EQ(::truncate("a.bgl", static_cast<off_t>(cut)), 0);
          }
          cutAlready = true;
        };
        const ScopedFaults faults(plan);
        const testing::ScannedEntry scanned = testing::ScanEntry("a.bgl", code, "0", {.mapWindow = window});
        const std::string which = "window " + std::to_string(window) + ", cut at " + std::to_string(cut) + ", '" + code + "'";
        EXPECT_EQ(scanned.records, ReferenceHitRecords(bytes.substr(0, cut), code, 0, "a.bgl")) << which;
        EXPECT_EQ(scanned.end, SearchEnd::FileEnded) << which;
      }
    }
  }
}

// What is added to a mapped file after its scan started is never read.
TEST_F(MappedScanTest, AFileThatGrowsUnderItsMappingIsReadUpToItsFormerEnd) {
  const std::string bytes = Planted(kMiB + 7);
  WriteFile("a.bgl", bytes);
  FaultPlan plan;
  plan.path = "a.bgl";
  plan.mapping = true;
  plan.onMap = [](std::uint64_t, std::size_t) {
    const int file = ::open("a.bgl", O_WRONLY | O_APPEND);
    ASSERT_EQ(::write(file, kEddfShifted.data(), 4), 4);
    ::close(file);
  };
  const ScopedFaults faults(plan);
  const testing::ScannedEntry scanned = testing::ScanEntry("a.bgl", "EDDF", "0", {.mapWindow = 4096});
  EXPECT_EQ(scanned.records, ReferenceHitRecords(bytes, "EDDF", 0, "a.bgl"));
  EXPECT_EQ(scanned.end, SearchEnd::Complete);
}

// Only a touch that is guarded recovers: any other fault ends the process
// as it would have, the handler that recovers the guarded ones set or not.
TEST_F(MappedScanTest, AFaultOutsideAGuardedTouchEndsTheProcess) {
  WriteFile("a.bgl", std::string(3 * 4096, 'x'));
  const File file = OpenForReading("a.bgl");
  const MappedBytes mapped(file, 0, 3 * 4096);
  ASSERT_TRUE(mapped.IsMapped());
  ASSERT_EQ(::truncate("a.bgl", 10), 0);
  auto untouched = [&] { static_cast<void>(*static_cast<const volatile std::uint8_t*>(mapped.data() + 100)); };
  EXPECT_TRUE(TouchGuarded(mapped, untouched));
  auto beyond = [&] { static_cast<void>(*static_cast<const volatile std::uint8_t*>(mapped.data() + 2 * 4096)); };
  EXPECT_FALSE(TouchGuarded(mapped, beyond));
  EXPECT_DEATH(static_cast<void>(*static_cast<const volatile std::uint8_t*>(mapped.data() + 2 * 4096)), "");
}
#endif

}  // namespace
}  // namespace vorlane
