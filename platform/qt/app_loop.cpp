// The event loop on Qt, and the program's start.
#include <QApplication>

#include "platform/back_end.h"
#include "platform/qt/app_start.h"

void RunNativeMessageLoop() { QApplication::exec(); }

void QuitNativeMessageLoop() { QCoreApplication::exit(0); }

int RunApplication(int& argc, char** argv) {
  QApplication application(argc, argv);
  // The program ends when its main window is destroyed, not when its last
  // window is hidden.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  return StartApplication(SW_SHOWNORMAL);
}
