// The window handles behind the layer's windows, for the programs that look
// at or drive the windows themselves (tests) on the Win32 back end.
#pragma once

#include "platform/win32/win32_api.h"
#include "platform/wnd.h"

// Null before the window is created and once it is destroyed.
HWND HandleOf(const CWnd& window);
