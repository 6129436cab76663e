// vorlane-screenshots DIR, on Windows: writes BMP pictures of the desktop
// program's six screens, its parameter dialog and its two other dialogs into
// DIR, driving the real windows through one run on a small synthetic
// example as a person would. tools/windows-screenshots.sh turns them into
// PNG pictures.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/modal_automation.h"
#include "platform/win32/win32_access.h"
#include "res/resource.h"
#include "ui/ident_scan_app.h"
#include "ui/screenshots/screenshot_example.h"

namespace {

// The window as it shows, frame and children included, as 24-bit rows of
// a bottom-up bitmap.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<char> rows;
};

Picture Capture(HWND window) {
  // Painted in full now, not when the loop next comes round.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT box;
  GetWindowRect(window, &box);
  Picture picture;
  picture.width = box.right - box.left;
  picture.height = box.bottom - box.top;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = picture.width;
  format.bmiHeader.biHeight = picture.height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 24;
  format.bmiHeader.biCompression = BI_RGB;
  HDC windowDc = GetWindowDC(window);
  HDC copyDc = CreateCompatibleDC(windowDc);
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(copyDc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ before = SelectObject(copyDc, copy);
  BitBlt(copyDc, 0, 0, picture.width, picture.height, windowDc, 0, 0, SRCCOPY);
  GdiFlush();
  // Rows of 24-bit pixels are padded to whole DWORDs.
  const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t{3};
  const auto* first = static_cast<const char*>(bits);
  picture.rows.assign(first, first + stride * static_cast<std::size_t>(picture.height));
  SelectObject(copyDc, before);
  DeleteObject(copy);
  DeleteDC(copyDc);
  ReleaseDC(window, windowDc);
  return picture;
}

bool WriteBitmapFile(const std::filesystem::path& path, const Picture& picture) {
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = picture.width;
  info.biHeight = picture.height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + picture.rows.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(picture.rows.data(), static_cast<std::streamsize>(picture.rows.size()));
  return static_cast<bool>(out);
}

class ScreenshotWriter {
 public:
  explicit ScreenshotWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

  void Save(HWND window, const char* name) {
    const std::filesystem::path path = folder_ / (std::string(name) + ".bmp");
    if (!WriteBitmapFile(path, Capture(window))) {
      std::fprintf(stderr, "vorlane-screenshots: cannot write %ls\n", path.c_str());
      failed_ = true;
    }
  }
  bool failed() const { return failed_; }

 private:
  std::filesystem::path folder_;
  bool failed_ = false;
};

BOOL CALLBACK FindListView(HWND child, LPARAM found) {
  wchar_t name[32] = {};
  GetClassNameW(child, name, 32);
  if (std::wstring(name) != L"SysListView32") return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

// The file dialog fills its list of files once it shows; the picture waits
// for the list, as a person's eye would.
void AwaitFileList(HWND dialog) {
  HWND list = nullptr;
  EnumChildWindows(dialog, &FindListView, reinterpret_cast<LPARAM>(&list));
  for (int round = 0; list && round < 500 && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 0; ++round) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

void ChooseMenu(HWND frame, UINT commandId) { SendMessageW(frame, WM_COMMAND, commandId, 0); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: vorlane-screenshots DIR\n", stderr);
    return 2;
  }
  const std::filesystem::path outputFolder = std::filesystem::absolute(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(outputFolder, error);
  if (!std::filesystem::is_directory(outputFolder)) {
    std::fprintf(stderr, "vorlane-screenshots: cannot create %ls\n", argv[1]);
    return 1;
  }
  // A name of its own, the same in every session, as the open-file dialog
  // shows it.
  const std::filesystem::path exampleFolder = std::filesystem::temp_directory_path() / "vorlane-example";
  std::filesystem::remove_all(exampleFolder, error);
  std::filesystem::create_directory(exampleFolder, error);
  if (error || !WriteScreenshotExample(exampleFolder.string())) {
    std::fputs("vorlane-screenshots: cannot write the example\n", stderr);
    return 1;
  }
  // The open-file dialog opens in the current directory: there it shows the
  // list among the example's files.
  std::filesystem::current_path(exampleFolder, error);
  ScreenshotWriter shots(outputFolder);
  ModalAutomation automation;

  CIdentScanApp app;
  app.InitInstance();
  HWND frame = HandleOf(*app.m_pMainWnd);
  shots.Save(frame, "screen-0-start");

  ChooseMenu(frame, ID_MENU_INFO);
  shots.Save(frame, "screen-4-info");

  automation.WhenWindow(DialogWithControl(kFileDialogNameBox), [&](HWND dialog) {
    shots.Save(frame, "screen-1-select-list");
    AwaitFileList(dialog);
    shots.Save(dialog, "dialog-open-list");
    SetDlgItemTextW(dialog, kFileDialogNameBox, (exampleFolder / kScreenshotListName).c_str());
    ClickButton(dialog, IDOK);
  });
  automation.WhenWindow(DialogTitled(L"Vorlane - Parameter"), [&](HWND dialog) {
    shots.Save(frame, "screen-5-parameters");
    SetDlgItemTextW(dialog, IDC_CODE, L"eddf");
    shots.Save(dialog, "dialog-parameters");
    ClickButton(dialog, IDOK);
  });
  ChooseMenu(frame, ID_MENU_START);
  shots.Save(frame, "screen-2-result");

  automation.WhenWindow(DialogWithControl(kFileDialogNameBox), [](HWND dialog) { ClickButton(dialog, IDCANCEL); });
  ChooseMenu(frame, ID_MENU_START);
  shots.Save(frame, "screen-3-list-missing");

  automation.WhenWindow(DialogWithControl(kMessageBoxText), [&](HWND box) {
    shots.Save(box, "dialog-close");
    ClickButton(box, IDOK);
  });
  PostMessageW(frame, WM_COMMAND, ID_MENU_CLOSE, 0);
  const int exitCode = app.Run();
  std::filesystem::current_path(exampleFolder.parent_path(), error);
  std::filesystem::remove_all(exampleFolder, error);
  return shots.failed() || !automation.Done() ? 1 : exitCode;
}
