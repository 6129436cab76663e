// The application object's message loop on Win32, and the program's start.
#include "platform/win32/app_start.h"
#include "platform/win_app.h"

int CWinApp::Run() {
  if (!m_pMainWnd) return 0;
  running_ = true;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  running_ = false;
  return 0;
}

void CWinApp::OnWindowDestroyed(const CWnd* window) {
  if (window != m_pMainWnd) return;
  m_pMainWnd = nullptr;
  // Outside Run a quit message would end the next modal loop instead.
  if (running_) PostQuitMessage(0);
}

int RunApplication(int showCommand) {
  // A file that cannot be opened (an empty drive, say) only fails; the
  // system shows no box for it.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  app->m_nCmdShow = showCommand;
  if (!app->InitInstance()) return 1;
  return app->Run();
}
