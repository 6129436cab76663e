// The standard streams on Windows: text for a file or a pipe has CR LF line
// ends, a pipe whose reader has gone fails the write with a reason, and a
// standard handle that names nothing is given the null device.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/console.h"
#include "base/system_error.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

// Makes the handle the process's standard output for the object's lifetime.
class ScopedStandardOutput {
 public:
  explicit ScopedStandardOutput(HANDLE handle) : previous_(GetStdHandle(STD_OUTPUT_HANDLE)), handle_(handle) {
    SetStdHandle(STD_OUTPUT_HANDLE, handle);
  }
  ~ScopedStandardOutput() {
    const HANDLE current = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, previous_);
    if (current != handle_) CloseHandle(current);  // the null device put in its place
  }
  ScopedStandardOutput(const ScopedStandardOutput&) = delete;
  ScopedStandardOutput& operator=(const ScopedStandardOutput&) = delete;

 private:
  HANDLE previous_;
  HANDLE handle_;
};

TEST(Console, AFileGetsUtf8LinesWithCrLf) {
  testing::TempDir dir;
  const std::string path = dir / "out.txt";
  const HANDLE file = CreateFileW(testing::FsPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    const ScopedStandardOutput redirected(file);
    EXPECT_FALSE(IsTerminal(StandardStream::Output));
    EXPECT_FALSE(TerminalWidth(StandardStream::Output));
    int error = 0;
    EXPECT_EQ(WriteText(StandardStream::Output, "a\n<\xC3\xA4>\r\n\n", error), WriteResult::Written);
  }
  CloseHandle(file);
  EXPECT_EQ(testing::ReadFile(path), "a\r\n<\xC3\xA4>\r\n\r\n");
}

TEST(Console, APipeWithoutReaderFailsTheWrite) {
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  CloseHandle(reader);
  int error = 0;
  {
    const ScopedStandardOutput redirected(writer);
    EXPECT_EQ(WriteText(StandardStream::Output, "lost\n", error), WriteResult::ReaderGone);
  }
  CloseHandle(writer);
  EXPECT_EQ(DescribeSystemError(error), "broken pipe");
}

// A missing handle, or one whose object was closed (its value may be given
// to the next file opened), is replaced by the null device; a handle in use
// is left alone.
TEST(Console, AStandardHandleThatNamesNothingGetsTheNullDevice) {
  testing::TempDir dir;
  const HANDLE closed = CreateFileW(testing::FsPath(dir / "gone.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(closed, INVALID_HANDLE_VALUE);
  CloseHandle(closed);
  for (const HANDLE missing : {HANDLE{nullptr}, INVALID_HANDLE_VALUE, closed}) {
    const ScopedStandardOutput redirected(missing);
    ASSERT_TRUE(OpenMissingStandardStreams());
    // The null device may well get the closed handle's value, which is
    // then harmless: the handle names the device.
    EXPECT_EQ(GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)), static_cast<DWORD>(FILE_TYPE_CHAR));
    int error = 0;
    EXPECT_EQ(WriteText(StandardStream::Output, "into nothing\n", error), WriteResult::Written);
  }
  const HANDLE file = CreateFileW(testing::FsPath(dir / "kept.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, 0, nullptr);
  {
    const ScopedStandardOutput redirected(file);
    ASSERT_TRUE(OpenMissingStandardStreams());
    EXPECT_EQ(GetStdHandle(STD_OUTPUT_HANDLE), file);
  }
  CloseHandle(file);
}

}  // namespace
}  // namespace vorlane
