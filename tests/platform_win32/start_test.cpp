// A program on the layer's own entry point: the process's error mode is set
// before InitInstance, and the message loop ends with exit code 0 once the
// main window is destroyed. Any fault makes the exit code 1.
#include "platform/win32/win32_access.h"
#include "test_application.h"

namespace {

class StartApplication : public TestApplication {
 public:
  BOOL InitInstance() override {
    constexpr UINT kQuiet = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
    if ((GetErrorMode() & kQuiet) != kQuiet) return FALSE;
    if (!TestApplication::InitInstance()) return FALSE;
    // Closed by its close box once the loop runs.
    return PostMessageW(HandleOf(*m_pMainWnd), WM_SYSCOMMAND, SC_CLOSE, 0);
  }
};

StartApplication theApp;

}  // namespace
