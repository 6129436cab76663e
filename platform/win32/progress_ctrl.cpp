#include "platform/progress_ctrl.h"

#include <algorithm>

#include "platform/win32/native_window.h"

namespace {

LRESULT SendToBar(const CWnd& bar, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  HWND handle = bar.native().handle;
  return handle ? SendMessageW(handle, message, wParam, lParam) : 0;
}

}  // namespace

BOOL CProgressCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (!parent || !parent->native().handle) return FALSE;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  HWND handle = CreateWindowExW(0, PROGRESS_CLASSW, L"", style, rect.left, rect.top, rect.Width(),
                                rect.Height(), parent->native().handle,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ProgramInstance(),
                                nullptr);
  if (!handle) return FALSE;
  native().handle = handle;
  SetWindowSubclass(handle, &NativeWindow::ControlProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  return TRUE;
}

// The 32-bit range message: counts above 65535 keep their full value.
void CProgressCtrl::SetRange32(int lower, int upper) {
  SendToBar(*this, PBM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
  SendToBar(*this, PBM_SETPOS, static_cast<WPARAM>(lower));
}

// The bar's own step would start over past the upper end; the layer's
// stays within the range. The bar is painted at once, as the caller may keep the
// message loop from running.
int CProgressCtrl::StepIt() {
  HWND handle = native().handle;
  if (!handle) return 0;
  const int before = static_cast<int>(SendToBar(*this, PBM_GETPOS));
  const int lower = static_cast<int>(SendToBar(*this, PBM_GETRANGE, TRUE));
  const int upper = static_cast<int>(SendToBar(*this, PBM_GETRANGE, FALSE));
  const long long next = std::clamp<long long>(static_cast<long long>(before) + step_, lower, upper);
  SendToBar(*this, PBM_SETPOS, static_cast<WPARAM>(static_cast<int>(next)));
  ::UpdateWindow(handle);
  return before;
}
