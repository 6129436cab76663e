// What file dialogs do alike on every back end.
#include "platform/file_dialog.h"

CFileDialog::CFileDialog(BOOL, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : defaultExtension_(defaultExtension),
      initialFileName_(fileName),
      flags_(flags),
      filter_(filter),
      parent_(parent) {}
