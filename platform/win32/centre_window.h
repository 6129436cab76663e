// Placing a dialog whose template asks for no place of its own: over the
// window it belongs to, where the user is looking.
#pragma once

#include "platform/win32/win32_api.h"

// Centres the window over its owner, or over the work area when the owner
// is missing, hidden or minimised, and keeps it inside the work area.
void CentreOverOwner(HWND window);
