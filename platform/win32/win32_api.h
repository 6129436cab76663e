// The Windows API for the Win32 back end. Every file of the back end takes
// <windows.h> from here and nowhere else: the layer's names come first, the
// system's headers after them, and then the system's macros that carry a
// layer name go, so that each such name means the same entity in every
// translation unit, whether or not it sees the system's headers.
#pragma once

#include "platform/win_defs.h"

// The wide API throughout (IDC_ARROW and the like included), and no min
// and max macros.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include "platform/win32/layer_names.h"
