// What dialogs do alike on every back end: the routing of OK and Cancel.
#include "platform/dialog.h"

const MessageMapEntry<CDialog> CDialog::kMessageMap[] = {
    {WM_COMMAND, IDOK, &CDialog::OnOK},
    {WM_COMMAND, IDCANCEL, &CDialog::OnCancel},
};

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

bool CDialog::OnMessage(UINT message, UINT id) {
  return RouteThroughMap(kMessageMap, *this, message, id) || CWnd::OnMessage(message, id);
}

BOOL CDialog::OnInitDialog() { return TRUE; }

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
