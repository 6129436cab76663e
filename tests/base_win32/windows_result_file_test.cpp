// The result file on Windows: never a device, never written through a
// junction or a symbolic link, never the list file under another name.
#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/path_text.h"
#include "run/result_file.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::ReadFile;
using testing::WriteFile;

class WindowsResultFileTest : public ::testing::Test {
 protected:
  std::wstring Here(const std::wstring& name) const {
    const std::u16string folder = PathTextToUtf16(dir_.path());
    return L"\\\\?\\" + std::wstring(folder.begin(), folder.end()) + L"\\" + name;
  }

  testing::TempDir dir_;
  testing::ScopedChdir here_{dir_.path()};
};

// "CON.txt" would be the console to a plain path, so the code CON gets no
// result file, and nothing is made that other programs could not open.
TEST_F(WindowsResultFileTest, ADeviceNameIsNoResultFile) {
  for (const std::string code : {"CON", "nul", "AUX", "COM1", "lpt1", "PRN"}) {
    const ResultFile file = ResultFile::Create(ResultFileName(code), std::nullopt);
    EXPECT_FALSE(file.ok()) << code;
    EXPECT_EQ(file.error().problem, FileProblem::NotRegular) << code;
    EXPECT_EQ(GetFileAttributesW(Here(std::wstring(code.begin(), code.end()) + L".txt").c_str()),
              INVALID_FILE_ATTRIBUTES) << code;
  }
}

// The file system compares names without regard to case, and a hard link
// is the same file by its identity.
TEST_F(WindowsResultFileTest, TheListFileUnderAnotherNameIsNeverTheResult) {
  WriteFile("eddf.txt", "a.bgl");
  WriteFile("list.txt", "b.bgl");
  ASSERT_TRUE(CreateHardLinkW(Here(L"KPDX.txt").c_str(), Here(L"list.txt").c_str(), nullptr));
  const struct {
    const char* list;
    const char* result;
  } cases[] = {{"eddf.txt", "EDDF.txt"}, {"list.txt", "KPDX.txt"}, {"list.txt", "LIST.TXT"}};
  for (const auto& c : cases) {
    const ResultFile file = ResultFile::Create(c.result, IdOfPath(c.list));
    EXPECT_EQ(file.error().problem, FileProblem::IsListFile) << c.result;
  }
  EXPECT_EQ(ReadFile("eddf.txt"), "a.bgl");
  EXPECT_EQ(ReadFile("list.txt"), "b.bgl");
}

// A junction, made as Windows makes one: a folder with a mount point.
bool MakeJunction(const std::wstring& at, const std::wstring& target) {
  if (!CreateDirectoryW(at.c_str(), nullptr)) return false;
  const HANDLE folder = CreateFileW(at.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  const std::wstring substitute = L"\\??\\" + target.substr(4);  // the NT form of the \\?\ path
  std::vector<char> buffer(16 + 2 * (substitute.size() + 2));
  auto* header = reinterpret_cast<DWORD*>(buffer.data());
  header[0] = IO_REPARSE_TAG_MOUNT_POINT;
  const auto dataLength = static_cast<WORD>(buffer.size() - 8);
  const WORD fields[] = {dataLength, 0, 0, static_cast<WORD>(2 * substitute.size()),
                         static_cast<WORD>(2 * substitute.size() + 2), 0};
  std::memcpy(buffer.data() + 4, fields, sizeof fields);
  std::memcpy(buffer.data() + 16, substitute.data(), 2 * substitute.size());
  DWORD returned = 0;
  const bool made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                    nullptr, 0, &returned, nullptr);
  CloseHandle(folder);
  return made;
}

TEST_F(WindowsResultFileTest, LinksInItsPlaceAreNeverWrittenThrough) {
  WriteFile("precious.txt", "keep me");
  testing::MakeFolder("elsewhere");
  const bool junction = MakeJunction(Here(L"EDDF.txt"), Here(L"elsewhere"));
  const bool symbolicLink =
      CreateSymbolicLinkW(Here(L"KPDX.txt").c_str(), Here(L"precious.txt").c_str(), 0) &&
      (GetFileAttributesW(Here(L"KPDX.txt").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) &&
      GetFileAttributesW(Here(L"KPDX.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
  if (!junction && !symbolicLink) {
    // Wine 8 makes neither; tests/cli_win32/cli_end_to_end.sh tests POSIX
    // links, which Wine shows in their place, instead.
    GTEST_SKIP() << "this system makes neither junctions nor symbolic links";
  }
  for (const auto& [made, name] : {std::pair{junction, "EDDF.txt"}, std::pair{symbolicLink, "KPDX.txt"}}) {
    if (!made) continue;
    const ResultFile file = ResultFile::Create(name, std::nullopt);
    EXPECT_EQ(file.error().problem, FileProblem::IsLink) << name;
    EXPECT_EQ(Describe(file.error()), "is a symbolic link or junction");
  }
  EXPECT_EQ(ReadFile("precious.txt"), "keep me");
  EXPECT_TRUE(std::filesystem::is_empty("elsewhere"));
}

}  // namespace
}  // namespace vorlane
