// A small application on the layer, built from the program's resources:
// the main window as the desktop program makes it (its class, title, place,
// menu and fonts), which records its menu commands and paints a fixed
// picture; and the parameter dialog with its progress bar.
#pragma once

#include <vector>

#include "platform/dialog.h"
#include "platform/frame_wnd.h"
#include "platform/progress_ctrl.h"
#include "platform/win_app.h"

inline constexpr COLORREF kGrey = RGB(204, 204, 204);
inline constexpr COLORREF kBrown = RGB(181, 118, 0);
// The brown square that the picture fills over the grey, in client pixels.
inline const CRect kBrownSquare(400, 20, 520, 140);

class TestFrame : public CFrameWnd {
 public:
  explicit TestFrame(const CString& className);

  bool OnMessage(UINT message, UINT id) override;

  // The commands that reached the window, in order.
  std::vector<UINT> commands;
  CFont bigFont;
  CFont smallFont;

 private:
  // Grey over the screen's rectangle; "Hello" in the big font at (50, 50)
  // and in the small font at (50, 150); the brown square, then "brown" at
  // (500, 60), reaching out of the square to the right; "default" in the
  // default font at (50, 250).
  void OnPaint();
  void OnStart() { commands.push_back(40001); }
  void OnClose() { commands.push_back(40002); }
  void OnInfo() { commands.push_back(40003); }

  static const MessageMapEntry<TestFrame> kMessageMap[];
};

class TestApplication : public CWinApp {
 public:
  BOOL InitInstance() override;
};

// Template 103 with the progress bar that the program adds: the bar from
// (40, 160) to (280, 180), its range 0 to rangeTop, step 1. OK and Cancel
// are counted before the base handling ends the dialog.
class TestDialog : public CDialog {
 public:
  TestDialog(CWnd* owner, int rangeTop) : CDialog(103, owner), rangeTop_(rangeTop) {}

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  CProgressCtrl progress;
  int okCount = 0;
  int cancelCount = 0;

 private:
  int rangeTop_;
};
