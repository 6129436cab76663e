// vorlane-scan as a process, in what its surroundings may do to it: its
// output redirected into its result file, and a result file that is another
// file under a second name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/reference_scan.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::ReadFile;
using testing::WriteFile;

const std::string kEddfShifted = "\xE0\x8C\xB7\x01";

class ScanProcessTest : public ::testing::Test {
 protected:
  testing::ProcessResult Scan(const std::vector<std::string>& arguments, const std::function<void()>& inChild = {}) {
    std::vector<std::string> argv = {testing::ProgramPath("vorlane-scan")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testing::RunProcess(argv, dir_.path(), inChild);
  }

  testing::TempDir dir_;
};

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Sends the stream into the file, as the shell's `>` and `2>` do, in the
// child about to run the program (whose folder is the test's).
std::function<void()> Into(int stream, const char* file) {
  return [stream, file] {
    const int opened = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(opened, stream);
    ::close(opened);
  };
}

// `vorlane-scan list.txt EDDF > EDDF.txt` would write the success line over
// the records, and a hard link named EDDF.txt would have its other file
// emptied and filled with records: the run refuses either, with one line.
TEST_F(ScanProcessTest, AResultFileThatIsNotTheRunsOwnIsRefused) {
  WriteFile(dir_ / "a.bgl", kEddfShifted);
  WriteFile(dir_ / "list.txt", "a.bgl");
  const std::string resultPath = dir_ / "EDDF.txt";
  {
    const testing::ProcessResult result = Scan({"list.txt", "EDDF", "0"}, Into(STDOUT_FILENO, "EDDF.txt"));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "vorlane-scan: error: the output is redirected into the result file '" + resultPath + "'\n");
    EXPECT_EQ(ReadFile(resultPath), "");
  }
  {
    const testing::ProcessResult result = Scan({"list.txt", "EDDF", "0"}, Into(STDERR_FILENO, "EDDF.txt"));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(ReadFile(resultPath),
              "vorlane-scan: error: the output is redirected into the result file '" + resultPath + "'\n");
  }
  ::unlink(resultPath.c_str());
  ASSERT_EQ(::link((dir_ / "a.bgl").c_str(), resultPath.c_str()), 0);
  const testing::ProcessResult result = Scan({"list.txt", "EDDF", "0"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("the result file '" + resultPath + "' has other names"), std::string::npos) << result.err;
  EXPECT_EQ(Lines(result.err), 1u) << result.err;
  EXPECT_EQ(ReadFile(dir_ / "a.bgl"), kEddfShifted);
}

}  // namespace
}  // namespace vorlane
