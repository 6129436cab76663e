/*
 * Implements CWnd over a Win32 window handle held in its NativeWindow, and most members do nothing
 * or return FALSE while no handle exists. A frame window reaches its CWnd through GWLP_USERDATA,
 * which is set on WM_NCCREATE. A subclassed control reaches its CWnd through the subclass
 * reference data. Both procedures end a window's life through Destroyed.
 */
#include "platform/wnd.h"

#include "base/unicode.h"
#include "platform/win32/native_font.h"
#include "platform/win32/native_window.h"
#include "platform/win32/win32_access.h"
#include "platform/win_app.h"

using vorlane::Utf8ToUtf16;

CWnd::CWnd() : native_(std::make_unique<NativeWindow>()) {}

CWnd::~CWnd() {
  // A window whose object goes first: it must not reach the object any more.
  if (HWND handle = native_->handle) {
    // With the user data cleared, FrameProcedure hands a frame window's destroy messages to
    // DefWindowProcW without touching this object.
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    ::DestroyWindow(handle);
  }
}

bool CWnd::OnMessage(UINT, UINT) { return false; }

void CWnd::Invalidate(BOOL erase) {
  if (native_->handle) InvalidateRect(native_->handle, nullptr, erase);
}

void CWnd::UpdateWindow() {
  if (native_->handle) ::UpdateWindow(native_->handle);
}

void CWnd::GetClientRect(CRect* rect) const {
  RECT client{};
  if (native_->handle) ::GetClientRect(native_->handle, &client);
  *rect = CRect(client.left, client.top, client.right, client.bottom);
}

BOOL CWnd::ShowWindow(int showCommand) {
  if (!native_->handle) return FALSE;
  return ::ShowWindow(native_->handle, showCommand) ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
  if (!native_->handle) return FALSE;
  return ::DestroyWindow(native_->handle) ? TRUE : FALSE;
}

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type) {
  const int answer =
      MessageBoxW(native_->handle, Utf8ToUtf16<wchar_t>(text.str()).c_str(), Utf8ToUtf16<wchar_t>(caption.str()).c_str(), type);
  // Any other answer, including 0 from a box that failed, is reported as IDCANCEL.
  return answer == IDOK ? IDOK : IDCANCEL;
}

CFont* CWnd::DefaultFont() {
  if (!defaultFont_) defaultFont_ = WrapStockFont(SYSTEM_FONT);
  return defaultFont_.get();
}

int CWnd::GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
      return ::GetSystemMetrics(index);
    default:
      return 0;
  }
}

LRESULT CALLBACK NativeWindow::FrameProcedure(HWND handle, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  // Messages that arrive before WM_NCCREATE find no user data and go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* window = static_cast<CWnd*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    window->native().handle = handle;
  }
  auto* window = reinterpret_cast<CWnd*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
  if (!window) return DefWindowProcW(handle, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
    case WM_CLOSE:
      if (window->OnMessage(message, 0)) return 0;
      break;
    case WM_COMMAND:
      // A menu command: no control and no notification.
      if (lParam == 0 && HIWORD(wParam) == 0 && window->OnMessage(WM_COMMAND, LOWORD(wParam))) return 0;
      break;
    case WM_NCDESTROY: {
      // Default processing runs while the object still exists. The user data is then cleared, so a
      // later message skips an object that PostNcDestroy may delete.
      const LRESULT result = DefWindowProcW(handle, message, wParam, lParam);
      SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
      Destroyed(*window);
      return result;
    }
    default:
      break;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT CALLBACK NativeWindow::ControlProcedure(HWND handle, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR id, DWORD_PTR window) {
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(handle, &NativeWindow::ControlProcedure, id);
    Destroyed(*reinterpret_cast<CWnd*>(window));
  }
  return DefSubclassProc(handle, message, wParam, lParam);
}

void NativeWindow::Destroyed(CWnd& window) {
  // The handle is cleared first, so the application and PostNcDestroy already see the window as
  // gone, and PostNcDestroy may delete the object last.
  window.native().handle = nullptr;
  if (CWinApp* app = AfxGetApp()) app->OnWindowDestroyed(&window);
  window.PostNcDestroy();
}

HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

HWND HandleOf(const CWnd& window) { return window.native().handle; }
