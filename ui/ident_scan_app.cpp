#include "ui/ident_scan_app.h"

#include "base/console.h"
#include "res/resource.h"
#include "run/interruption.h"
#include "run/run_context.h"
#include "ui/main_frame.h"

BOOL CIdentScanApp::InitInstance() {
  // A closed standard stream would hand its number to the result file,
  // where anything written to the stream (a toolkit's warnings) would land.
  // Without a null device the program still runs: it prints nothing itself.
  static_cast<void>(vorlane::OpenMissingStandardStreams());
  vorlane::HandleSignalsForRuns(vorlane::CurrentRun().stop);
  // Class style 0: a resize repaints only what it uncovers. No background:
  // every paint covers the client area itself.
  const CString className = AfxRegisterWndClass(0, StockCursor::Arrow, std::nullopt, IDI_APPICON);
  m_pMainWnd = new CMainFrame(className);
  m_pMainWnd->ShowWindow(m_nCmdShow);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}
