// Acting on the modal windows of this thread as a person would, for the
// programs that drive the windows themselves (tests): an action waits, on a
// timer that every modal loop runs, until a visible, enabled top-level
// window of the thread that it expects is there, and then acts on it.
#pragma once

#include <deque>
#include <functional>

#include "platform/win32/win32_api.h"

#include <dlgs.h>

class ModalAutomation {
 public:
  using Match = std::function<bool(HWND)>;
  using Action = std::function<void(HWND)>;

  ModalAutomation();
  ModalAutomation(const ModalAutomation&) = delete;
  ModalAutomation& operator=(const ModalAutomation&) = delete;
  ~ModalAutomation();

  // Runs action with the first window that match accepts; actions run in
  // the order scheduled, each once. Schedule before the call that opens
  // the window. A window that never comes is a fault of the program being
  // driven: the process ends with a message.
  void WhenWindow(Match match, Action action);

  // True once every scheduled action has run.
  bool Done() const { return pending_.empty(); }

 private:
  struct Pending {
    Match match;
    Action action;
  };

  static LRESULT CALLBACK TimerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Tick();

  HWND timerWindow_;
  std::deque<Pending> pending_;
  int idleTicks_ = 0;
};

// The controls that a person acts on in the system's own dialogs: the file
// name box of the file dialogs and the text of a message box.
inline constexpr int kFileDialogNameBox = cmb13;
inline constexpr int kMessageBoxText = 0xFFFF;

// A person's moves, each through the window's message queue, for the loop
// that runs the window to take: a click on a dialog's button, and a key
// pressed while the window has the keyboard.
void ClickButton(HWND dialog, int buttonId);
void PressKey(HWND window, WPARAM key);

// Matches: a dialog-class window ("#32770") with a control of the id, and
// one with the title.
ModalAutomation::Match DialogWithControl(int controlId);
ModalAutomation::Match DialogTitled(const wchar_t* title);
