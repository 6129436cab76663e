/*
 * Drives modal windows from a timer. The constructor makes a message-only window, swaps in
 * TimerProcedure and sets a 10 ms timer. Because any running message loop, a modal one included,
 * dispatches the timer message, Tick runs while a dialog is up. Each tick searches the thread's
 * top-level windows for one that the front Match accepts and runs its Action.
 */
#include "platform/win32/modal_automation.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTickMilliseconds = 10;
// About a minute of ticks without the window before the wait is given up.
constexpr int kMaxIdleTicks = 6000;

bool IsDialogClass(HWND window) {
  wchar_t name[16] = {};
  // A class name longer than 15 characters is cut to fit the buffer and so never equals the dialog
  // class name.
  GetClassNameW(window, name, 16);
  return std::wstring(name) == L"#32770";
}

struct Search {
  const ModalAutomation::Match* match;
  HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  // Hidden and disabled windows are passed over, such as an owner that is disabled behind its
  // modal dialog.
  if (IsWindowVisible(window) && IsWindowEnabled(window) && (*search->match)(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

ModalAutomation::ModalAutomation()
    : timerWindow_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr)) {
  SetWindowLongPtrW(timerWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(timerWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TimerProcedure));
  SetTimer(timerWindow_, kTimerId, kTickMilliseconds, nullptr);
}

ModalAutomation::~ModalAutomation() {
  KillTimer(timerWindow_, kTimerId);
  DestroyWindow(timerWindow_);
}

void ModalAutomation::WhenWindow(Match match, Action action) {
  pending_.push_back({std::move(match), std::move(action)});
}

LRESULT CALLBACK ModalAutomation::TimerProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimerId) {
    if (auto* automation = reinterpret_cast<ModalAutomation*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      automation->Tick();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void ModalAutomation::Tick() {
  // An empty queue holds the idle count at zero, so waiting time counts only while an action is
  // pending.
  if (pending_.empty()) {
    idleTicks_ = 0;
    return;
  }
  Search search{&pending_.front().match};
  EnumThreadWindows(GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(&search));
  if (!search.found) {
    // 6000 ticks of 10 ms each make up the minute.
    if (++idleTicks_ > kMaxIdleTicks) {
      std::fputs("the window that the automation waits for did not appear\n", stderr);
      std::abort();
    }
    return;
  }
  idleTicks_ = 0;
  // The action may open the next modal window, whose loop ticks again.
  const Action action = std::move(pending_.front().action);
  pending_.pop_front();
  action(search.found);
}

void ClickButton(HWND dialog, int buttonId) {
  // Posted with the button's handle as lParam, as a click notification from the button itself
  // carries it.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

void PressKey(HWND window, WPARAM key) {
  PostMessageW(window, WM_KEYDOWN, key, 0);
  PostMessageW(window, WM_KEYUP, key, 0);
}

ModalAutomation::Match DialogWithControl(int controlId) {
  return [controlId](HWND window) { return IsDialogClass(window) && GetDlgItem(window, controlId); };
}

ModalAutomation::Match DialogTitled(const wchar_t* title) {
  return [title = std::wstring(title)](HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return IsDialogClass(window) && title == text;
  };
}
