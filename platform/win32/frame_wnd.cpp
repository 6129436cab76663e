/*
 * Creates top-level frame windows on Win32 from the window classes that the application object
 * knows. The system class is registered on its first use, with FrameProcedure as its window
 * procedure, and a menu bar is built from the menu template. The frame passes itself as the
 * creation parameter, which FrameProcedure takes with WM_NCCREATE.
 */
#include "platform/frame_wnd.h"

#include "base/unicode.h"
#include "platform/resources.h"
#include "platform/win32/native_window.h"
#include "platform/win_app.h"

using vorlane::Utf8ToUtf16;

namespace {

// Registers the class with the system at its first use.
bool RegisterSystemClass(const std::wstring& name, const WindowClass& windowClass) {
  WNDCLASSW existing{};
  // A class already registered under the name is kept as it is, so later differences in its
  // WindowClass have no effect.
  if (GetClassInfoW(ProgramInstance(), name.c_str(), &existing)) return true;
  WNDCLASSW registration{};
  registration.style = windowClass.style;
  registration.lpfnWndProc = &NativeWindow::FrameProcedure;
  registration.hInstance = ProgramInstance();
  // An icon id of 0 registers the class without an icon.
  if (windowClass.iconId != 0) {
    registration.hIcon = LoadIconW(ProgramInstance(), MAKEINTRESOURCEW(windowClass.iconId));
  }
  registration.hCursor = LoadCursorW(nullptr, IDC_ARROW);  // the only StockCursor
  // Without a background colour the class gets no brush, and the system's default erasing paints
  // nothing.
  if (windowClass.background) registration.hbrBackground = CreateSolidBrush(*windowClass.background);
  registration.lpszClassName = name.c_str();
  return RegisterClassW(&registration) != 0;
}

HMENU BuildMenuBar(UINT menuId) {
  HMENU bar = CreateMenu();
  // Each item becomes a plain string entry on the bar itself, carrying its command id.
  for (const MenuItemTemplate& item : FindMenu(menuId).items) {
    AppendMenuW(bar, MF_STRING, item.commandId, Utf8ToUtf16<wchar_t>(item.text).c_str());
  }
  return bar;
}

}  // namespace

BOOL CFrameWnd::Create(const CString& className, const CString& title, DWORD style,
                       const CRect& rect, CWnd* parent, UINT menuId, DWORD exStyle) {
  const WindowClass* windowClass = AfxGetApp()->FindWindowClass(className);
  if (!windowClass || parent) return FALSE;  // frames here are always top-level
  const std::wstring name = Utf8ToUtf16<wchar_t>(className.str());
  if (!RegisterSystemClass(name, *windowClass)) return FALSE;

  HMENU menu = BuildMenuBar(menuId);
  outerRect_ = rect;
  HWND handle = CreateWindowExW(exStyle, name.c_str(), Utf8ToUtf16<wchar_t>(title.str()).c_str(), style, rect.left,
                                rect.top, rect.Width(), rect.Height(), nullptr, menu,
                                ProgramInstance(), this);
  // A menu that no window took on is destroyed here; once the window exists, the menu belongs to
  // it.
  if (!handle) {
    DestroyMenu(menu);
    return FALSE;
  }
  return TRUE;
}

// The system gives the window the rectangle of Create as it is.
BOOL CFrameWnd::ShowWindow(int showCommand) { return CWnd::ShowWindow(showCommand); }
