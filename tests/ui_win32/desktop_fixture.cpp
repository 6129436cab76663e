/*
 * Sets up and drives the Win32 DesktopProgram fixture. SetUp moves into the "start" subfolder of a
 * fresh folder, resets the process-wide run context, starts the app and attaches the paint
 * recorder to the frame. TearDown undoes this in reverse and checks that every scheduled modal
 * action ran. ChooseStart registers handlers with the ModalAutomation for the open-file dialog
 * and, when that dialog is to be accepted, for the parameter dialog, and only then sends the Start
 * command. The header says ChooseMenu returns once the command and its dialogs are handled, so the
 * handlers fill the ProgressSeen before ChooseStart returns it.
 */
#include "desktop_fixture.h"

#include <filesystem>
#include <vector>

#include "base/unicode.h"
#include "res/resource.h"
#include "run/run_context.h"

namespace {

std::wstring CurrentDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, path);
  return path;
}

void Type(HWND control, const std::string& text) {
  // Each UTF-16 unit is posted as its own WM_CHAR, so a character outside the basic plane goes as
  // two surrogate units. Posting rather than sending queues the characters behind earlier posts,
  // in order.
  for (wchar_t character : vorlane::Utf8ToUtf16<wchar_t>(text)) PostMessageW(control, WM_CHAR, character, 0);
}

// The path as the file dialog's name box takes it, with backslashes.
std::wstring WindowsPath(const std::string& path) {
  // make_preferred turns every "/" into "\" on Windows, so a name built with "/" reaches the name
  // box in Windows form.
  return vorlane::testing::FsPath(path).make_preferred().wstring();
}

// Records every position that the progress bar paints.
LRESULT CALLBACK RecordPaintedPosition(HWND bar, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR positions) {
  // The reference data is the vector's address. The position is read when WM_PAINT arrives, before
  // the default procedure paints it.
  if (message == WM_PAINT) {
    reinterpret_cast<std::vector<int>*>(positions)->push_back(
        static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)));
  } else if (message == WM_NCDESTROY) {
    // Removing the subclass at WM_NCDESTROY keeps the hook from outliving the progress bar.
    RemoveWindowSubclass(bar, &RecordPaintedPosition, id);
  }
  return DefSubclassProc(bar, message, wParam, lParam);
}

// Each move through the dialog's message queue, after what was typed into
// it; keys go to the control that has the keyboard by then.
void LeaveDialog(HWND dialog, HWND focus, Leave how) {
  // Ok presses Return on the focused control instead of clicking a button, as a person confirming
  // from the keyboard would. CloseBox posts SC_CLOSE, as the title bar's close box does.
  switch (how) {
    case Leave::Ok:
      PressKey(focus, VK_RETURN);
      break;
    case Leave::CancelButton:
      ClickButton(dialog, IDCANCEL);
      break;
    case Leave::EscKey:
      PressKey(focus, VK_ESCAPE);
      break;
    case Leave::CloseBox:
      PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
  }
}

}  // namespace

void DesktopProgram::SetUp() {
  // Kept so that TearDown can return the process to this directory.
  startFolder_ = CurrentDirectory();
  // The program starts elsewhere than in the list's folder.
  vorlane::testing::MakeFolder(folder_ / "start");
  ASSERT_TRUE(SetCurrentDirectoryW(WindowsPath(folder_ / "start").c_str()));
  // The run context is shared by the whole process, so a fresh one stops one test's screen state
  // or counts from reaching the next.
  vorlane::CurrentRun() = vorlane::RunContext{};
  app_ = std::make_unique<CIdentScanApp>();
  ASSERT_TRUE(app_->InitInstance());
  ASSERT_NE(frameHandle(), nullptr);
  // Attached after InitInstance, so the paint that showing the window triggers is not recorded.
  frame().SetPaintRecorder(&recorder_);
}

void DesktopProgram::TearDown() {
  // Close can already have destroyed the window and left m_pMainWnd null.
  if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
  app_.reset();
  SetCurrentDirectoryW(startFolder_.c_str());
  EXPECT_TRUE(automation_.Done()) << "a scheduled action never ran";
}

void DesktopProgram::PaintMainWindow() {
  // UpdateWindow paints at once, so after this call the recorder holds exactly this one full
  // paint.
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
  // SendMessageW is synchronous: the command handler and any modal loop it starts finish before
  // this returns.
  SendMessageW(frameHandle(), WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

ProgressSeen DesktopProgram::ChooseStart(const StartStep& step) {
  ProgressSeen seen;
  const ModalAutomation::Match fileDialog = DialogWithControl(kFileDialogNameBox);
  if (step.fileDialog == Leave::Ok) {
    // The path is captured by value because the handler runs later, inside ChooseMenu.
    automation_.WhenWindow(fileDialog, [name = WindowsPath(step.list)](HWND dialog) {
      SetDlgItemTextW(dialog, kFileDialogNameBox, name.c_str());
      ClickButton(dialog, IDOK);
    });
    automation_.WhenWindow(DialogTitled(L"Vorlane - Parameter"), [&](HWND dialog) {
      HWND bar = GetDlgItem(dialog, IDC_PROGRESS);
      // With FALSE, PBM_GETRANGE returns the high limit, which OnInitDialog set to the list's
      // entry count.
      seen.top = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, FALSE, 0));
      SetWindowSubclass(bar, &RecordPaintedPosition, 0, reinterpret_cast<DWORD_PTR>(&seen.painted));
      // Posted in order: the dialog's loop takes Tab before the tolerance
      // arrives, and tabbing into the box selects its text.
      Type(GetFocus(), step.code);
      PressKey(GetFocus(), VK_TAB);
      HWND toleranceBox = GetDlgItem(dialog, IDC_TOLERANCE);
      Type(toleranceBox, step.tolerance);
      LeaveDialog(dialog, toleranceBox, step.parameterDialog);
    });
  } else {
    // step is captured by reference; the handler runs inside ChooseMenu below, while step is still
    // alive.
    automation_.WhenWindow(fileDialog, [&step](HWND dialog) { LeaveDialog(dialog, GetFocus(), step.fileDialog); });
  }
  ChooseMenu(ID_MENU_START);
  return seen;
}
