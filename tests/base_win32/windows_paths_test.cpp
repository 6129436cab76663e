// List entries as Windows paths: device names never reach the system, a
// name keeps its trailing space or dot, paths beyond 260 characters work,
// and entries in UTF-8, Windows-1252 or a UTF-16 list name the same files.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/path_text.h"
#include "run/list_file.h"
#include "tests/support/fault_hooks.h"
#include "tests/support/reference_scan.h"
#include "tests/support/scan_records.h"
#include "tests/support/temp_dir.h"

namespace vorlane {
namespace {

using testing::MissingRecord;
using testing::WriteFile;

const std::string kEddfShifted = "\xE0\x8C\xB7\x01";

class WindowsPathTest : public ::testing::Test {
 protected:
  // The records of scanning the entry for EDDF at tolerance 0.
  std::string Scan(const std::string& entry, std::int64_t index = 0) {
    return testing::ScanEntry(entry, "EDDF", "0", {.index = index}).records;
  }

  // The current folder in the \\?\ form, where any name may be made.
  std::wstring Here() const {
    const std::u16string folder = PathTextToUtf16(dir_.path());
    return L"\\\\?\\" + std::wstring(folder.begin(), folder.end());
  }

  void MakeLiteral(const std::wstring& name, std::string_view bytes) {
    const HANDLE file = CreateFileW((Here() + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  testing::TempDir dir_;
  testing::ScopedChdir here_{dir_.path()};
};

// Opening a device may act on it (a serial port's lines) or wait (a pipe);
// no entry that names one may reach an open.
TEST_F(WindowsPathTest, DeviceNamesAreMissingFilesAndNeverOpened) {
  WriteFile("CONSOLE.bgl", kEddfShifted);  // plain files whose names only start like one
  WriteFile("COM10.bgl", kEddfShifted);
  const std::string devices[] = {
      "CON", "nul", "NUL.bgl", "aux.txt", "PRN", "COM1", "com9.bgl", "LPT1", "lpt3.txt", "CONIN$", "CONOUT$",
      "COM1 .bgl", "scenery\\NUL", "C:\\scenery\\AUX.bgl", "con:", "\\\\.\\PhysicalDrive0", "\\\\.\\COM1",
      "//./NUL", "\\\\.\\pipe\\vorlane", "\\\\?\\PhysicalDrive0", "\\\\?\\GLOBALROOT\\Device\\Null", "\\\\.",
  };
  std::int64_t index = 0;
  for (const std::string& entry : devices) {
    testing::FaultPlan watch;
    watch.path = entry;
    const testing::ScopedFaults faults(watch);
    EXPECT_EQ(Scan(entry, index), MissingRecord(entry, index + 1)) << entry;
    EXPECT_EQ(faults.opens(), 0) << entry << " was opened";
    ++index;
  }
  EXPECT_EQ(Scan("CONSOLE.bgl"), testing::CodeHitRecord("EDDF", "CONSOLE.bgl", 0));
  EXPECT_EQ(Scan("COM10.bgl"), testing::CodeHitRecord("EDDF", "COM10.bgl", 0));
}

// Plain Windows paths drop a name's trailing spaces and dots; an entry that
// has them names another file, which must not open the one without.
TEST_F(WindowsPathTest, ATrailingSpaceOrDotNamesAnotherFile) {
  WriteFile("a.bgl", kEddfShifted);
  MakeLiteral(L"b.bgl ", kEddfShifted);
  MakeLiteral(L"c.bgl.", kEddfShifted);
  for (const std::string entry : {"a.bgl ", "a.bgl.", "a.bgl. ", ".\\a.bgl  ", "b.bgl", "c.bgl"}) {
    EXPECT_EQ(Scan(entry), MissingRecord(entry, 1)) << '"' << entry << '"';
  }
  for (const std::string entry : {"a.bgl", "b.bgl ", "c.bgl.", ".\\x\\..\\b.bgl "}) {
    EXPECT_EQ(Scan(entry), testing::CodeHitRecord("EDDF", entry, 0)) << '"' << entry << '"';
  }
}

TEST_F(WindowsPathTest, PathsBeyond260CharactersAreScanned) {
  std::wstring folder = Here();
  std::string relative = ".";
  while (relative.size() < 300) {
    folder += L"\\" + std::wstring(60, L'd');
    relative += "\\" + std::string(60, 'd');
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  }
  const std::string file = relative + "\\f.bgl";
  const std::string absolute = dir_.path() + file.substr(1);
  const HANDLE made = CreateFileW((folder + L"\\f.bgl").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(made, kEddfShifted.data(), 4, &written, nullptr);
  CloseHandle(made);
  ASSERT_GT(absolute.size(), 300u);
  const std::string rooted = absolute.substr(2);  // on the current folder's drive
  for (const std::string& entry : {file, absolute, rooted}) {
    EXPECT_EQ(Scan(entry), testing::CodeHitRecord("EDDF", entry, 0)) << entry;
  }
}

// A list written by a current editor (UTF-8), an older one (Windows-1252)
// or Windows PowerShell 5.1's ">" (UTF-16 with a mark) names the same file;
// records show each entry as the list holds it, UTF-16 as Windows-1252.
TEST_F(WindowsPathTest, ListsInEveryEncodingNameFilesWithNonAsciiNames) {
  const std::wstring zurich = L"Z\u00FCrich";
  const std::wstring tokyo = L"\u6771\u4EAC";
  ASSERT_TRUE(CreateDirectoryW((Here() + L"\\" + zurich).c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((Here() + L"\\" + tokyo).c_str(), nullptr));
  MakeLiteral(zurich + L"\\a.bgl", kEddfShifted);
  MakeLiteral(tokyo + L"\\a.bgl", kEddfShifted);
  std::string utf16 = "\xFF\xFE";
  for (const char16_t unit : std::u16string(u"Z\u00FCrich\\a.bgl\r\n\u6771\u4EAC\\a.bgl")) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  const struct {
    const char* name;
    std::string list;
    std::vector<std::string> records;
  } cases[] = {
      {"UTF-8", "Z\xC3\xBCrich\\a.bgl\n\xE6\x9D\xB1\xE4\xBA\xAC/a.bgl",
       {testing::CodeHitRecord("EDDF", "Z\xC3\xBCrich\\a.bgl", 0),
        testing::CodeHitRecord("EDDF", "\xE6\x9D\xB1\xE4\xBA\xAC/a.bgl", 0)}},
      {"UTF-8 with a mark", "\xEF\xBB\xBFZ\xC3\xBCrich\\a.bgl", {testing::CodeHitRecord("EDDF", "Z\xC3\xBCrich\\a.bgl", 0)}},
      {"Windows-1252", "Z\xFCrich\\a.bgl", {testing::CodeHitRecord("EDDF", "Z\xFCrich\\a.bgl", 0)}},
      // Tokyo has no Windows-1252 form: its entry names no file.
      {"UTF-16", utf16, {testing::CodeHitRecord("EDDF", "Z\xFCrich\\a.bgl", 0), MissingRecord("??\\a.bgl", 2)}},
  };
  for (const auto& c : cases) {
    WriteFile("list.txt", c.list);
    ListPosition position;
    const std::int64_t count = CountListEntries("list.txt");
    ASSERT_EQ(count, static_cast<std::int64_t>(c.records.size())) << c.name;
    for (std::int64_t i = 0; i < count; ++i) {
      EXPECT_EQ(Scan(FetchListEntryAt("list.txt", position), i), c.records[static_cast<std::size_t>(i)]) << c.name;
    }
  }
}

}  // namespace
}  // namespace vorlane
