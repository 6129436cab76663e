// vorlane-start-check PROGRAM: starts the desktop program PROGRAM (a
// vorlane.exe) as its own process, as a person starts it, and checks that
// its window opens titled "Vorlane" at the top-left, 800 by 600, and that
// "Close" answered with OK ends it with exit code 0. Exits 0 when all holds;
// otherwise says what did not, ends the program, and exits 1.
#include <cstdio>
#include <string>

#include "platform/win32/modal_automation.h"
#include "platform/win32/window_text.h"
#include "res/resource.h"

namespace {

// How long the program may take to show a window or to end: far beyond
// what it needs, so that only a program that never does fails.
constexpr DWORD kPatienceMilliseconds = 60000;
constexpr DWORD kPollMilliseconds = 50;

struct Search {
  DWORD processId;
  const ModalAutomation::Match* match;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == search->processId && IsWindowVisible(window) && (*search->match)(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The first visible top-level window of the process that match accepts,
// once there is one; null when none comes before the process ends.
HWND AwaitWindow(const PROCESS_INFORMATION& process, const ModalAutomation::Match& match) {
  for (DWORD waited = 0; waited < kPatienceMilliseconds; waited += kPollMilliseconds) {
    Search search{process.dwProcessId, &match};
    EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (WaitForSingleObject(process.hProcess, kPollMilliseconds) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

class Check {
 public:
  explicit Check(PROCESS_INFORMATION process) : process_(process) {}
  ~Check() {
    // A program that did not end as asked is ended here.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  bool Run() {
    HWND frame = AwaitWindow(process_, [](HWND window) { return WindowText(window) == L"Vorlane"; });
    if (!frame) return Fail("no window titled \"Vorlane\" opened");
    RECT outer;
    GetWindowRect(frame, &outer);
    if (outer.left != 0 || outer.top != 0 || outer.right != 800 || outer.bottom != 600) {
      return Fail("the window stands at (" + std::to_string(outer.left) + ", " + std::to_string(outer.top) +
                  "), " + std::to_string(outer.right - outer.left) + " by " +
                  std::to_string(outer.bottom - outer.top));
    }

    PostMessageW(frame, WM_COMMAND, ID_MENU_CLOSE, 0);
    HWND question = AwaitWindow(process_, DialogWithControl(kMessageBoxText));
    if (!question) return Fail("\"Close\" asked nothing");
    if (WindowText(GetDlgItem(question, kMessageBoxText)) != L"Programm beenden?") {
      return Fail("\"Close\" asked something else than \"Programm beenden?\"");
    }
    ClickButton(question, IDOK);
    if (WaitForSingleObject(process_.hProcess, kPatienceMilliseconds) != WAIT_OBJECT_0) {
      return Fail("the program did not end after OK");
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process_.hProcess, &exitCode);
    if (exitCode != 0) return Fail("the program ended with exit code " + std::to_string(exitCode));
    return true;
  }

 private:
  static bool Fail(const std::string& what) {
    std::fprintf(stderr, "vorlane-start-check: %s\n", what.c_str());
    return false;
  }

  PROCESS_INFORMATION process_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: vorlane-start-check PROGRAM\n", stderr);
    return 2;
  }
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "vorlane-start-check: cannot start %ls\n", argv[1]);
    return 1;
  }
  return Check(process).Run() ? 0 : 1;
}
