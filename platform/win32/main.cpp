// The program's entry point; the program defines its application object.
#include "platform/win32/app_start.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  return RunApplication(showCommand);
}
