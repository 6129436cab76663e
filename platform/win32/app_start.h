// The start of a program on the Win32 back end: prepares the process, calls
// the application object's InitInstance and runs it.
#pragma once

#include "platform/win32/win32_api.h"

// showCommand: how the process was asked to show its main window.
int RunApplication(int showCommand);
