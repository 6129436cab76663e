// The resource object that every program links: the version resource
// carries the project's version.
#include <string>
#include <vector>

#include "base/unicode.h"
#include "layer_fixture.h"

namespace {

// This is a plain test without the Layer fixture, since it only reads the running executable's own
// resources.
TEST(Resources, TheVersionResourceCarriesTheProjectVersion) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A size of 0 means the executable has no version resource, which the next check reports.
  std::vector<char> block(GetFileVersionInfoSizeW(path, nullptr));
  ASSERT_FALSE(block.empty()) << "no version resource";
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data()));

  void* value = nullptr;
  UINT length = 0;
  // The string values are read from the string table stored under this language and code page key.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductVersion", &value, &length));
  EXPECT_EQ(vorlane::Utf16ToUtf8(static_cast<const wchar_t*>(value)), VORLANE_PROJECT_VERSION);
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductName", &value, &length));
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), L"Vorlane");

  // The root path yields the fixed-size VS_FIXEDFILEINFO block.
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  // Only the major and minor numbers are joined, so a project version of 3.7 gives HIWORD 3 and
  // LOWORD 7, that is "3.7". The check therefore holds only for a two-part version.
  const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS));
  EXPECT_EQ(numbers, VORLANE_PROJECT_VERSION);
}

}  // namespace
