// The open-file dialog: its filter, the chosen file and the current
// directory, names that do not exist, and folders that do not exist.
#include <string>

#include "layer_fixture.h"
#include "platform/file_dialog.h"
#include "platform/win32/window_text.h"

namespace {

// The system dialog's file type box.
constexpr int kFileTypeBox = cmb1;

// The list file in the test's folder.
constexpr wchar_t kListName[] = L"list \u00FC.txt";

// A buffer that is too small for the path is left unwritten, so the result is then empty.
std::wstring CurrentDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, path);
  return path;
}

// Fixture that makes a fresh folder for each test, holding an empty list file and a "start"
// subfolder, and makes "start" the current directory. `TearDown` restores the directory and then
// removes the file before the folders, because a folder must be empty to be removed.
class FileDialog : public Layer {
 protected:
  void SetUp() override {
    Layer::SetUp();
    startFolder_ = CurrentDirectory();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // Names outside ASCII, which must survive the trip through the layer's
    // text whatever the system's code page.
    folder_ = std::wstring(temp) + L"vorlane list \u00E4\u20AC " + std::to_wstring(GetCurrentProcessId());
    start_ = folder_ + L"\\start";
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(start_.c_str(), nullptr));
    // `CREATE_NEW` fails if the file already exists, so a leftover from an earlier run stops the
    // test here.
    HANDLE list = CreateFileW((folder_ + L"\\" + kListName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(list, INVALID_HANDLE_VALUE);
    CloseHandle(list);
    // Starting in the subfolder lets a test see whether the current directory moved to `folder_`.
    ASSERT_TRUE(SetCurrentDirectoryW(start_.c_str()));
  }
  void TearDown() override {
    SetCurrentDirectoryW(startFolder_.c_str());
    DeleteFileW((folder_ + L"\\" + kListName).c_str());
    RemoveDirectoryW(start_.c_str());
    RemoveDirectoryW(folder_.c_str());
    Layer::TearDown();
  }

  // The dialog that the program opens for the list file.
  CFileDialog ListDialog() {
    // Filter parts are separated by '|', and a double '|' ends the filter.
    return CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "TextFiles (*.txt)|*.txt||", &frame());
  }

  static void Type(HWND dialog, const std::wstring& name) {
    // Fills the name box and then presses OK as a click would.
    SetDlgItemTextW(dialog, kFileDialogNameBox, name.c_str());
    SendMessageW(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  }

  std::wstring folder_;
  std::wstring start_;

 private:
  std::wstring startFolder_;
};

TEST_F(FileDialog, ChoosingAFileMakesItsFolderTheCurrentDirectory) {
  CFileDialog dialog = ListDialog();
  automation().WhenWindow(DialogWithControl(kFileDialogNameBox), [&](HWND box) {
    EXPECT_EQ(GetWindow(box, GW_OWNER), frameHandle());
    EXPECT_EQ(WindowText(GetDlgItem(box, kFileTypeBox)), L"TextFiles (*.txt)");
    Type(box, folder_ + L"\\" + kListName);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Only the name comes back, as UTF-8, so ü becomes C3 BC.
  EXPECT_EQ(dialog.GetFileName(), CString("list \xC3\xBC.txt"));
  EXPECT_EQ(CurrentDirectory(), folder_);
}

TEST_F(FileDialog, ANameThatDoesNotExistIsAcceptedInAFolderThatDoes) {
  CFileDialog dialog = ListDialog();
  automation().WhenWindow(DialogWithControl(kFileDialogNameBox),
                          [&](HWND box) { Type(box, folder_ + L"\\new list.txt"); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetFileName(), CString("new list.txt"));
  EXPECT_EQ(CurrentDirectory(), folder_);
}

TEST_F(FileDialog, ANameInAFolderThatDoesNotExistIsRefusedAndTheDialogStaysOpen) {
  CFileDialog dialog = ListDialog();
  bool stayedOpen = false;
  automation().WhenWindow(DialogWithControl(kFileDialogNameBox), [&](HWND box) {
    Type(box, folder_ + L"\\no such folder\\list.txt");
    // `SendMessageW` has returned by this point, so the dialog has already handled OK and refused
    // the name. It must then be cancelled for `DoModal` to return.
    stayedOpen = IsWindowVisible(box);
    SendMessageW(box, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(box, IDCANCEL)));
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stayedOpen);
  // A refused name leaves the current directory where it started.
  EXPECT_EQ(CurrentDirectory(), start_);
}

}  // namespace
