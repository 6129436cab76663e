/*
 * These tests cover the result file and its records. They check the exact bytes of each record
 * kind, how the file name is made from the typed code, and that Create empties an existing file
 * while Write appends whole records. On POSIX they check that every kind of path that cannot be
 * the run's own file is refused untouched. They also check that a write failing partway leaves
 * only whole records and refuses all later writes. Written runs one writer in a fresh temporary
 * folder and returns what the file then holds.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

#include "run/records.h"
#include "run/result_file.h"
#include "tests/support/fault_hooks.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::ReadFile;
using testing::ScopedChdir;
using testing::TempDir;

// The ResultFile ends with the inner block, so the file is read only after it is gone.
std::string Written(void (*write)(ResultFile&)) {
  TempDir dir;
  // The relative name "X.txt" is created inside the temporary folder.
  ScopedChdir here(dir.path());
  {
    ResultFile file = ResultFile::Create("X.txt", std::nullopt);
    write(file);
    EXPECT_TRUE(file.ok());
  }
  return ReadFile("X.txt");
}

TEST(Records, TextsAreByteExact) {
  // Every record begins with CRLF, and hit records end with an empty line.
  EXPECT_EQ(Written([](ResultFile& f) { WriteMissingFileRecord(f, "C:\\a b.bgl", 3); }),
            "\r\nFile C:\\a b.bgl in line 3 of list file not found!\r\n");
  EXPECT_EQ(Written([](ResultFile& f) { WriteMissingFileRecord(f, "", 1); }),
            "\r\nFile  in line 1 of list file not found!\r\n");
  EXPECT_EQ(Written([](ResultFile& f) { WriteCodeHitRecord(f, "EDDF", "s/a.bgl", 0); }),
            "\r\nEDDF found in file s/a.bgl at position 0x0\r\n\r\n");
  // Positions are printed as upper-case hex without padding: 6699 is 0x1A2B.
  EXPECT_EQ(Written([](ResultFile& f) { WriteIlsHitRecord(f, "EDDF", "s/a.bgl", 6699); }),
            "\r\nILS ID EDDF in Runway-record found in file s/a.bgl at position 0x1A2B\r\n\r\n");
  EXPECT_EQ(Written([](ResultFile& f) { WriteCodeHitRecord(f, "A", "b", 0x123456789ABCDEFull); }),
            "\r\nA found in file b at position 0x123456789ABCDEF\r\n\r\n");
  EXPECT_EQ(Written([](ResultFile& f) { WriteSummaryRecord(f, 0, "EDDF"); }),
            "\r\n\r\n0 occurences of EDDF found ...\r\n");
  // A count beyond 32 bits is printed whole, and an empty code leaves two spaces together.
  EXPECT_EQ(Written([](ResultFile& f) { WriteSummaryRecord(f, 5000000000, ""); }),
            "\r\n\r\n5000000000 occurences of  found ...\r\n");
}

TEST(ResultFile, NameIsTheCodeAsTypedKeptInTheCurrentFolder) {
  EXPECT_EQ(ResultFileName("EDDF"), "EDDF.txt");
  EXPECT_EQ(ResultFileName("eddf"), "eddf.txt");
  EXPECT_EQ(ResultFileName(""), ".txt");
  // Path separators become underscores so the file stays in the current folder, while the dots
  // stay as they are.
  EXPECT_EQ(ResultFileName("../X"), ".._X.txt");
  EXPECT_EQ(ResultFileName("a\\b/"), "a_b_.txt");
  // A byte above 0x7F in the typed code comes out as its two-byte UTF-8 form.
  EXPECT_EQ(ResultFileName("\xE4"), "\xC3\xA4.txt");
  // A NUL becomes an underscore, while other control bytes are kept.
  EXPECT_EQ(ResultFileName(std::string("\0\x01", 2)), "_\x01.txt");  // found by fuzzing
}

TEST(ResultFile, CreateReplacesWhatTheFileHeldAndWritesWholeRecords) {
  TempDir dir;
  ScopedChdir here(dir.path());
  testing::WriteFile("K.txt", "an earlier run's result");
  {
    ResultFile file = ResultFile::Create("K.txt", std::nullopt);
    ASSERT_TRUE(file.ok());
    // Create has already emptied the file before the first Write.
    EXPECT_EQ(ReadFile("K.txt"), "");
    EXPECT_TRUE(file.Write("ab"));
    EXPECT_TRUE(file.Write("c"));
  }
  EXPECT_EQ(ReadFile("K.txt"), "abc");
}

#if !defined(_WIN32)
// Whatever stands in the result file's place that is not a regular file of
// its own, the run neither waits, nor writes, nor changes what is there.
// (POSIX's kinds of file; tests/base_win32 has Windows's.)
TEST(ResultFile, IsRefusedUntouchedWhereItCannotBeTheRunsOwn) {
  TempDir dir;
  ScopedChdir here(dir.path());
  testing::WriteFile("list.txt", "a.bgl");
  // The list file's id is what makes both the list file and its hard link count as IsListFile.
  const std::optional<FileId> list = IdOfPath("list.txt");
  ASSERT_EQ(::mkdir("folder.txt", 0777), 0);
  ASSERT_EQ(::symlink("elsewhere", "dangling.txt"), 0);
  ASSERT_EQ(::symlink("list.txt", "tolist.txt"), 0);
  ASSERT_EQ(::mkfifo("fifo.txt", 0666), 0);
  ASSERT_EQ(::mkfifo("readfifo.txt", 0666), 0);
  // Opening without blocking leaves a reader on the pipe, so an open for writing would not wait.
  // Any refusal must therefore come from the file's kind.
  const int reader = ::open("readfifo.txt", O_RDONLY | O_NONBLOCK);  // a reader that waits for a writer
  ASSERT_GE(reader, 0);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "socket.txt");
  ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::link("list.txt", "hardlink.txt"), 0);
  testing::WriteFile("a.bgl", "scenery");
  ASSERT_EQ(::link("a.bgl", "otherName.txt"), 0);
  testing::WriteFile("printed.txt", "what the program printed");
  // A file among these output ids is refused as IsOutput.
  const std::vector<FileId> outputStreams = {*IdOfPath("printed.txt")};
  testing::WriteFile("held.txt", "another run's records");
  const ResultFile held = ResultFile::Create("held.txt", std::nullopt);
  ASSERT_TRUE(held.ok());
  // The Create just above emptied held.txt, so its text is restored here. The check below can then
  // show that the refused Create did not empty it again.
  testing::WriteFile("held.txt", "another run's records");

  const struct {
    const char* name;
    FileProblem problem;
  } cases[] = {
      {"folder.txt", FileProblem::IsFolder},     {"dangling.txt", FileProblem::IsLink},
      {"tolist.txt", FileProblem::IsLink},       {"fifo.txt", FileProblem::NotRegular},
      {"readfifo.txt", FileProblem::NotRegular}, {"socket.txt", FileProblem::NotRegular},
      {"list.txt", FileProblem::IsListFile},     {"hardlink.txt", FileProblem::IsListFile},
      {"held.txt", FileProblem::Locked},         {"otherName.txt", FileProblem::HasOtherNames},
      {"printed.txt", FileProblem::IsOutput},
  };
  for (const auto& c : cases) {
    ResultFile file = ResultFile::Create(c.name, list, outputStreams);
    EXPECT_FALSE(file.ok()) << c.name;
    EXPECT_EQ(file.error().problem, c.problem) << c.name;
    // Writing to a refused file fails and does nothing.
    EXPECT_FALSE(file.Write("x")) << c.name;
  }
  EXPECT_EQ(ReadFile("list.txt"), "a.bgl");
  EXPECT_EQ(ReadFile("held.txt"), "another run's records");
  EXPECT_EQ(ReadFile("a.bgl"), "scenery");
  EXPECT_EQ(ReadFile("printed.txt"), "what the program printed");
  // The dangling link must not be followed, so no "elsewhere" may appear.
  EXPECT_FALSE(testing::Exists("elsewhere"));
  char byte;
  // With no writer, read returns 0 or fails with EAGAIN, either way showing nothing was written.
  EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing reached the pipe
  ::close(reader);
  ::close(socket);
}
#endif

TEST(ResultFile, AWriteThatFailsInPartIsCutBackAndNothingFollowsIt) {
  TempDir dir;
  ScopedChdir here(dir.path());
  // With budget 0 the first record fails outright. With 3 it fits exactly and "defgh" finds no
  // room. With 5, "abc" fits and only 2 of "defgh"'s 5 bytes would, so that partial write is cut
  // back.
  for (const std::uint64_t budget : {0, 3, 5}) {
    {
      testing::FaultPlan plan;
      plan.path = "R.txt";
      plan.writeBudget = budget;
      const testing::ScopedFaults faults(plan);
      ResultFile file = ResultFile::Create("R.txt", std::nullopt);
      const bool first = file.Write("abc");
      EXPECT_EQ(first, budget >= 3) << budget;
      EXPECT_FALSE(file.Write("defgh")) << budget;  // fits 5 only when the first failed
      EXPECT_FALSE(file.Write("i")) << budget;      // nothing after a failed record
      // The injected fault is reported as a system problem with the out-of-space text.
      EXPECT_EQ(file.error().problem, FileProblem::System);
      EXPECT_EQ(Describe(file.error()), "no space left on device");
    }
    // After the failure, only whole records remain in the file.
    EXPECT_EQ(ReadFile("R.txt"), budget >= 3 ? "abc" : "") << budget;
  }
}

}  // namespace
}  // namespace vorlane
