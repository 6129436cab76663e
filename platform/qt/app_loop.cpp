// The application object's event loop on Qt, and the program's start.
#include <QApplication>

#include "platform/qt/app_start.h"
#include "platform/win_app.h"

int CWinApp::Run() {
  if (!m_pMainWnd) return 0;
  running_ = true;
  QApplication::exec();
  running_ = false;
  return 0;
}

void CWinApp::OnWindowDestroyed(const CWnd* window) {
  if (window != m_pMainWnd) return;
  m_pMainWnd = nullptr;
  if (running_) QCoreApplication::exit(0);
}

int RunApplication(int& argc, char** argv) {
  QApplication application(argc, argv);
  // The program ends when its main window is destroyed, not when its last
  // window is hidden.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  CWinApp* app = AfxGetApp();
  if (!app || !app->InitInstance()) return 1;
  return app->Run();
}
