// A person at the desktop program, as the tests of each back end play one:
// the moves through "Start" and its two dialogs, and what the main window
// then shows. The whole runs (whole_runs.h) are the same for every back
// end; each back end's fixture drives them on its own windows.
#pragma once

#include <string>
#include <vector>

#include "platform/paint_recorder.h"
#include "platform/rect.h"
#include "platform/wnd.h"

// How a person leaves a dialog.
enum class Leave { Ok, CancelButton, EscKey, CloseBox };

// One choice of "Start": the path typed into the open-file dialog's name
// box, then OK or Cancel (fileDialog); in the parameter dialog the code
// typed into the code box, which has the focus, Tab, the tolerance typed
// over the tolerance box's text, and the way out (parameterDialog).
struct StartStep {
  std::string list;
  std::string code;
  std::string tolerance;
  Leave parameterDialog = Leave::Ok;
  Leave fileDialog = Leave::Ok;
};

// The progress bar during one "Start": the top of its range when the
// parameter dialog opened, and every position that it painted, in order;
// -1 and none when the dialog did not open.
struct ProgressSeen {
  int top = -1;
  std::vector<int> painted;
};

class DesktopDriver {
 public:
  // The test's own folder; the program started in its subfolder "start".
  virtual std::string FolderPath() const = 0;

  // Chooses "Start" and acts on its dialogs as the step says; returns once
  // the command is handled.
  virtual ProgressSeen ChooseStart(const StartStep& step) = 0;

  // Paints the whole main window; painted() then holds what was drawn.
  virtual void PaintMainWindow() = 0;
  virtual const PaintRecorder& painted() const = 0;
  virtual CWnd& frame() = 0;
  virtual CRect ClientRect() = 0;

 protected:
  ~DesktopDriver() = default;
};
