// The standard streams on Windows: text for a file or a pipe has CR LF line
// ends, and a pipe whose reader has gone fails the write with a reason.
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
  explicit ScopedStandardOutput(HANDLE handle) : previous_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    SetStdHandle(STD_OUTPUT_HANDLE, handle);
  }
  ~ScopedStandardOutput() { SetStdHandle(STD_OUTPUT_HANDLE, previous_); }
  ScopedStandardOutput(const ScopedStandardOutput&) = delete;
  ScopedStandardOutput& operator=(const ScopedStandardOutput&) = delete;

 private:
  HANDLE previous_;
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
    EXPECT_TRUE(WriteText(StandardStream::Output, "a\n<\xC3\xA4>\r\n\n", error));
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
    EXPECT_FALSE(WriteText(StandardStream::Output, "lost\n", error));
  }
  CloseHandle(writer);
  EXPECT_EQ(DescribeSystemError(error), "broken pipe");
}

}  // namespace
}  // namespace vorlane
