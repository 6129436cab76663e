// The desktop program started for each test, in a fresh folder, on the Win32
// back end; and the moves of a person at its windows: menu commands, the
// open-file dialog's name box and buttons, the parameter dialog's keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/paint_recorder.h"
#include "platform/win32/modal_automation.h"
#include "platform/win32/win32_access.h"
#include "tests/support/temp_dir.h"
#include "ui/ident_scan_app.h"

class DesktopProgram : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CWnd& frame() { return *app_->m_pMainWnd; }
  HWND frameHandle() { return HandleOf(frame()); }
  ModalAutomation& automation() { return automation_; }
  // A fresh folder; the program starts in its subfolder "start".
  const vorlane::testing::TempDir& folder() const { return folder_; }

  // Paints the whole client area at once; the recorder then holds what was
  // drawn.
  void PaintMainWindow();
  const PaintRecorder& painted() const { return recorder_; }
  // A client-area pixel as the window shows it.
  COLORREF ClientPixel(int x, int y);
  CRect ClientRect();

  // Chooses the command as the menu bar does; returns once it is handled,
  // with the dialogs that it opens.
  void ChooseMenu(UINT commandId);

  // Schedules the answer to the open-file dialog that the next "Start"
  // opens: the name typed into its name box, and OK.
  void WhenFileDialogOpens(const std::string& typedName);
  // Schedules typing into the parameter dialog: the code into the code box
  // (which has the focus), Tab, the tolerance over the box's text, Enter.
  // beforeTyping gets the dialog first.
  void WhenParameterDialogOpensType(const std::wstring& code, const std::wstring& tolerance,
                                    std::function<void(HWND)> beforeTyping = {});

  std::unique_ptr<CIdentScanApp> app_;

 private:
  vorlane::testing::TempDir folder_;
  std::wstring startFolder_;
  PaintRecorder recorder_;
  ModalAutomation automation_;
};

// Matches the open-file dialog and the parameter dialog.
ModalAutomation::Match FileDialog();
ModalAutomation::Match ParameterDialog();

// The path as the file dialog's name box takes it, with backslashes.
std::wstring WindowsPath(const std::string& path);
