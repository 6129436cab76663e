/*
 * Runs the layer's dialogs modally on Win32. DoModal builds the system template and passes the
 * CDialog as the creation parameter. DialogProcedure stores it in the window's user data at
 * WM_INITDIALOG and clears it at WM_NCDESTROY. The native handle is set only between these, so
 * EndDialog and the item text calls act only while the dialog is open.
 */
#include "platform/dialog.h"

#include "base/unicode.h"
#include "platform/resources.h"
#include "platform/win32/centre_window.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/native_window.h"
#include "platform/win32/window_text.h"

using vorlane::Utf8ToUtf16;
using vorlane::Utf16ToUtf8;

INT_PTR CALLBACK NativeWindow::DialogProcedure(HWND handle, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<CDialog*>(lParam);
    SetWindowLongPtrW(handle, DWLP_USER, lParam);
    dialog->native().handle = handle;
    CentreOverOwner(handle);
    // TRUE lets the system give the focus to the first control with a tab stop.
    return dialog->OnInitDialog();
  }
  // Messages that come before WM_INITDIALOG or after WM_NCDESTROY find no dialog and get the
  // default handling.
  auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrW(handle, DWLP_USER));
  if (!dialog) return FALSE;
  switch (message) {
    case WM_COMMAND:
      // Buttons, Enter, Esc and the close box; the edits' notifications stay out.
      return HIWORD(wParam) == BN_CLICKED && dialog->OnMessage(WM_COMMAND, LOWORD(wParam));
    case WM_NCDESTROY:
      SetWindowLongPtrW(handle, DWLP_USER, 0);
      dialog->native().handle = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CDialog::DoModal() {
  const std::vector<WORD> systemTemplate = BuildSystemTemplate(FindDialogTemplate(templateId_));
  const INT_PTR result = DialogBoxIndirectParamW(
      ProgramInstance(), reinterpret_cast<const DLGTEMPLATE*>(systemTemplate.data()),
      parent_ ? parent_->native().handle : nullptr, &NativeWindow::DialogProcedure,
      reinterpret_cast<LPARAM>(this));
  // Cleared again once the modal loop has returned, whatever path the dialog took to close.
  native().handle = nullptr;
  return result;
}

void CDialog::EndDialog(int result) {
  if (native().handle) ::EndDialog(native().handle, result);
}

void CDialog::SetDlgItemText(int id, const CString& text) {
  if (native().handle) SetDlgItemTextW(native().handle, id, Utf8ToUtf16<wchar_t>(text.str()).c_str());
}

CString CDialog::GetDlgItemText(int id, int bufferSize) const {
  HWND control = native().handle ? GetDlgItem(native().handle, id) : nullptr;
  // A bufferSize below one gives an empty string; otherwise one unit is held back from the count,
  // as for the terminator of a system buffer.
  if (!control || bufferSize < 1) return CString();
  return CString(Utf16ToUtf8(FirstCharacters(WindowText(control), bufferSize - 1)));
}
