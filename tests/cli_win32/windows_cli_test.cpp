// vorlane-scan on Windows: UTF-16 arguments, lists in folders with non-ASCII
// and long names, device names as the list or the code, and the mistakes of
// a Windows command line.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/path_text.h"
#include "tests/support/reference_scan.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::ReadFile;
using testing::WriteFile;

class WindowsCliTest : public ::testing::Test {
 protected:
  testing::ProcessResult Scan(std::vector<std::string> args) {
    args.insert(args.begin(), testing::ProgramPath("vorlane-scan"));
    return testing::RunProcess(args, dir_.path());
  }

  testing::TempDir dir_;
};

TEST_F(WindowsCliTest, AListInAFolderWithANonAsciiNameIsFoundAndNamed) {
  const std::string folder = "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC";  // "Zürich 東京", in UTF-8
  testing::MakeFolder(dir_ / folder);
  WriteFile(dir_ / (folder + "/a.bgl"), "\xE0\x8C\xB7\x01");
  WriteFile(dir_ / (folder + "/list.txt"), "a.bgl");
  const testing::ProcessResult result = Scan({folder + "\\list.txt", "\xC3\xA4"});
  EXPECT_EQ(result.exitCode, 1) << result.err;  // nothing found
  EXPECT_EQ(result.out, "1 entry scanned (0 missing), 0 occurrences of <\xC3\x84> found, result in " + dir_.path() + "\\" +
                            folder + "\\\xC3\xA4.txt\r\n");
  EXPECT_EQ(ReadFile(dir_ / (folder + "/\xC3\xA4.txt")), testing::SummaryRecord(0, "\xC4"));
}

TEST_F(WindowsCliTest, DeviceNamesAreNeitherListNorResult) {
  WriteFile(dir_ / "list.txt", "");
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"CON", "EDDF"}, "the list path 'CON' is not a regular file"},
      {{"nul.txt", "EDDF"}, "the list path 'nul.txt' is not a regular file"},
      {{"list.txt", "CON"}, "CON.txt' could not be written: is not a regular file"},
      {{"list.txt", "com1"}, "com1.txt' could not be written: is not a regular file"},
  };
  for (const auto& c : cases) {
    const testing::ProcessResult result = Scan(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.says;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  }
}

// The list's folder becomes the current folder, which plain paths keep
// below 260 characters.
TEST_F(WindowsCliTest, AListInAFolderBeyond260CharactersIsScanned) {
  std::string folder = ".";
  std::wstring made = L"\\\\?\\" + testing::FsPath(dir_.path()).wstring();
  while (folder.size() < 300) {
    folder += "\\" + std::string(60, 'd');
    made += L"\\" + std::wstring(60, L'd');
    ASSERT_TRUE(CreateDirectoryW(made.c_str(), nullptr));
  }
  const HANDLE list = CreateFileW((made + L"\\list.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(list, INVALID_HANDLE_VALUE);
  CloseHandle(list);
  const testing::ProcessResult result = Scan({folder + "\\list.txt", "EDDF"});
  EXPECT_EQ(result.exitCode, 1) << result.err;  // nothing found
  EXPECT_NE(GetFileAttributesW((made + L"\\EDDF.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

// "/?" asks for the help, as with Windows's own programs.
TEST_F(WindowsCliTest, SlashQuestionMarkShowsTheHelp) {
  const testing::ProcessResult result = Scan({"/?"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out.rfind("Usage: vorlane-scan", 0), 0u) << result.out;
}

// cmd reads "C:\Scenery\" EDDF as one argument, C:\Scenery" EDDF: the
// backslash keeps the closing quote. The message says so and how to write it.
TEST_F(WindowsCliTest, AQuotedFolderEndingInABackslashGetsAHint) {
  const testing::ProcessResult result = Scan({"C:\\Scenery\" EDDF 0"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("vorlane-scan: the argument 'C:\\Scenery\" EDDF 0' holds a quote: a quoted path that "
                            "ends in a backslash (\"C:\\Scenery\\\") keeps its closing quote; leave out the last "
                            "backslash (\"C:\\Scenery\") or double it (\"C:\\Scenery\\\\\")"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace vorlane
