// CFileDialog: the file dialog for opening one file; the layer has no save
// form. A file name that does not exist is accepted as long as its folder
// exists; a name in a folder that does not exist is refused and the dialog
// stays open. On OK the process's current directory becomes the chosen
// file's folder.
#pragma once

#include "platform/wnd.h"

class CFileDialog : public CWnd {
 public:
  // openFileDialog: the framework's choice of form, TRUE for the open form,
  // the only one that the layer has. flags: the OFN_ options, which the
  // Win32 back end hands to the system as they are and the Qt back end does
  // without: its dialog has no read-only box, and an open dialog overwrites
  // nothing. filter: pairs of a name and a pattern, each ended by '|', the
  // list ended by a second '|' ("Text (*.txt)|*.txt||").
  CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
              const char* filter, CWnd* parent);

  // IDOK once a file was chosen; IDCANCEL otherwise.
  INT_PTR DoModal();

  // The chosen file's name, without its folder.
  CString GetFileName() const { return fileName_; }

 private:
  CString defaultExtension_;
  CString initialFileName_;
  DWORD flags_;
  CString filter_;
  CWnd* parent_;
  CString fileName_;
};
