// Removes the macros of <windows.h> that carry a name of the layer, so that
// after it every such name means the layer's entity: its constants (of the
// same values), its colour functions and its members (MessageBox, TextOut,
// ...), never the system's ANSI or wide variant. Include right after the
// system headers; the system's own functions stay reachable by their
// explicit wide names (MessageBoxW, TextOutW, ...).
#undef WM_CLOSE
#undef WM_PAINT
#undef WM_COMMAND
#undef PBM_STEPIT
#undef IDOK
#undef IDCANCEL
#undef SW_SHOWNORMAL
#undef WS_OVERLAPPED
#undef WS_POPUP
#undef WS_CHILD
#undef WS_VISIBLE
#undef WS_CAPTION
#undef WS_BORDER
#undef WS_SYSMENU
#undef WS_THICKFRAME
#undef WS_MINIMIZEBOX
#undef WS_MAXIMIZEBOX
#undef WS_TABSTOP
#undef WS_OVERLAPPEDWINDOW
#undef WS_EX_CLIENTEDGE
#undef DS_MODALFRAME
#undef ES_AUTOHSCROLL
#undef SS_LEFT
#undef BS_PUSHBUTTON
#undef BS_DEFPUSHBUTTON
#undef PBS_SMOOTH
#undef CS_HREDRAW
#undef CS_VREDRAW
#undef OFN_OVERWRITEPROMPT
#undef OFN_HIDEREADONLY
#undef MB_OKCANCEL
#undef SM_CXSCREEN
#undef SM_CYSCREEN
#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue
#undef MessageBox
#undef SendMessage
#undef TextOut
#undef SetDlgItemText
#undef GetDlgItemText
