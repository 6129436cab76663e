/*
 * Keeps the single application object that AfxGetApp returns, runs its message loop, and names and
 * stores window classes. StartApplication sets the show command, calls InitInstance and then Run.
 * The loop ends when OnWindowDestroyed sees the main window go.
 */
#include "platform/win_app.h"

#include <cassert>

#include "platform/back_end.h"

namespace {

// The program's one application object, for AfxGetApp.
CWinApp* theApplication = nullptr;

}  // namespace

CWinApp::CWinApp(const char*) {
  assert(theApplication == nullptr);
  theApplication = this;
}

CWinApp::~CWinApp() { theApplication = nullptr; }

int CWinApp::Run() {
  // Without a main window nothing would end the loop, so Run returns at once.
  if (!m_pMainWnd) return 0;
  running_ = true;
  RunNativeMessageLoop();
  running_ = false;
  return 0;
}

void CWinApp::OnWindowDestroyed(const CWnd* window) {
  if (window != m_pMainWnd) return;
  m_pMainWnd = nullptr;
  // Outside Run an end of the loop would end the next modal loop instead.
  if (running_) QuitNativeMessageLoop();
}

CString CWinApp::RegisterWindowClass(const WindowClass& windowClass) {
  // The name encodes every field, so equal classes share one name and one map entry; for example,
  // style 3, cursor 0, no background and icon 0 give "WindowClass:3:0:none:0".
  const std::string name =
      "WindowClass:" + std::to_string(windowClass.style) + ":" +
      std::to_string(static_cast<int>(windowClass.cursor)) + ":" +
      (windowClass.background ? std::to_string(*windowClass.background) : std::string("none")) +
      ":" + std::to_string(windowClass.iconId);
  windowClasses_[name] = windowClass;
  return CString(name);
}

const WindowClass* CWinApp::FindWindowClass(const CString& name) const {
  const auto found = windowClasses_.find(name.str());
  return found == windowClasses_.end() ? nullptr : &found->second;
}

CWinApp* AfxGetApp() { return theApplication; }

int StartApplication(int showCommand) {
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  app->m_nCmdShow = showCommand;
  if (!app->InitInstance()) return 1;
  return app->Run();
}

CString AfxRegisterWndClass(UINT classStyle, StockCursor cursor,
                            std::optional<COLORREF> background, UINT iconId) {
  return AfxGetApp()->RegisterWindowClass({classStyle, cursor, background, iconId});
}
