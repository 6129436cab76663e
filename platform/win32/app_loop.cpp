// The message loop on Win32, and the program's start.
#include "platform/back_end.h"
#include "platform/win32/app_start.h"

void RunNativeMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void QuitNativeMessageLoop() { PostQuitMessage(0); }

int RunApplication(int showCommand) {
  // A file that cannot be opened (an empty drive, say) only fails; the
  // system shows no box for it.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  return StartApplication(showCommand);
}
