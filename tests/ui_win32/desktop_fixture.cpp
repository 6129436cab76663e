#include "desktop_fixture.h"

#include <filesystem>

#include "res/resource.h"
#include "run/run_context.h"

namespace {

std::wstring CurrentDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, path);
  return path;
}

void Type(HWND control, const std::wstring& text) {
  for (wchar_t character : text) PostMessageW(control, WM_CHAR, character, 0);
}

}  // namespace

ModalAutomation::Match FileDialog() { return DialogWithControl(kFileDialogNameBox); }

ModalAutomation::Match ParameterDialog() { return DialogTitled(L"Vorlane - Parameter"); }

std::wstring WindowsPath(const std::string& path) {
  return vorlane::testing::FsPath(path).make_preferred().wstring();
}

void DesktopProgram::SetUp() {
  startFolder_ = CurrentDirectory();
  // The program starts elsewhere than in the list's folder.
  vorlane::testing::MakeFolder(folder_ / "start");
  ASSERT_TRUE(SetCurrentDirectoryW(WindowsPath(folder_ / "start").c_str()));
  vorlane::CurrentRun() = vorlane::RunContext{};
  app_ = std::make_unique<CIdentScanApp>();
  ASSERT_TRUE(app_->InitInstance());
  ASSERT_NE(frameHandle(), nullptr);
  frame().SetPaintRecorder(&recorder_);
}

void DesktopProgram::TearDown() {
  if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
  app_.reset();
  SetCurrentDirectoryW(startFolder_.c_str());
  EXPECT_TRUE(automation_.Done()) << "a scheduled action never ran";
}

void DesktopProgram::PaintMainWindow() {
  recorder_.Clear();
  frame().Invalidate();
  frame().UpdateWindow();
}

COLORREF DesktopProgram::ClientPixel(int x, int y) {
  HDC dc = GetDC(frameHandle());
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(frameHandle(), dc);
  return pixel;
}

CRect DesktopProgram::ClientRect() {
  CRect rect;
  frame().GetClientRect(&rect);
  return rect;
}

void DesktopProgram::ChooseMenu(UINT commandId) {
  SendMessageW(frameHandle(), WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

void DesktopProgram::WhenFileDialogOpens(const std::string& typedName) {
  automation_.WhenWindow(FileDialog(), [name = WindowsPath(typedName)](HWND dialog) {
    SetDlgItemTextW(dialog, kFileDialogNameBox, name.c_str());
    ClickButton(dialog, IDOK);
  });
}

void DesktopProgram::WhenParameterDialogOpensType(const std::wstring& code,
                                                  const std::wstring& tolerance,
                                                  std::function<void(HWND)> beforeTyping) {
  automation_.WhenWindow(ParameterDialog(), [=](HWND dialog) {
    if (beforeTyping) beforeTyping(dialog);
    // Posted in order: the dialog's loop takes Tab before the tolerance
    // arrives, and tabbing into the box selects its text.
    Type(GetFocus(), code);
    PressKey(GetFocus(), VK_TAB);
    HWND toleranceBox = GetDlgItem(dialog, IDC_TOLERANCE);
    Type(toleranceBox, tolerance);
    PressKey(toleranceBox, VK_RETURN);
  });
}
