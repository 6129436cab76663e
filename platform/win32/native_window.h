// What a window of the Win32 back end stands on: its window handle, and the
// procedures through which the system's messages reach the layer's windows.
#pragma once

#include "platform/win32/win32_api.h"
#include "platform/wnd.h"

struct NativeWindow {
  HWND handle = nullptr;

  // The window procedure of every window class that the layer registers:
  // paint, close and menu commands go to the window's OnMessage, the rest
  // to the system's default handling. The window comes with WM_NCCREATE, as
  // the creation parameter.
  static LRESULT CALLBACK FrameProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

  // The dialog procedure of the layer's dialogs: the dialog comes with
  // WM_INITDIALOG; button commands go to its OnMessage.
  static INT_PTR CALLBACK DialogProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

  // Watches a control of a system class (a progress bar) for its end.
  static LRESULT CALLBACK ControlProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR window);

  // Lets go of the handle once the system has destroyed the window, tells
  // the application object, and ends with PostNcDestroy.
  static void Destroyed(CWnd& window);
};

// The module that the back end's windows and resources belong to.
HINSTANCE ProgramInstance();
