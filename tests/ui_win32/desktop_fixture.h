// The desktop program started for each test, in a fresh folder, on the Win32
// back end; and the moves of a person at its windows: menu commands, the
// open-file dialog's name box and buttons, the parameter dialog's keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/paint_recorder.h"
#include "platform/win32/modal_automation.h"
#include "platform/win32/win32_access.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/desktop_driver.h"
#include "ui/ident_scan_app.h"

class DesktopProgram : public ::testing::Test, public DesktopDriver {
 protected:
  void SetUp() override;
  void TearDown() override;

  CWnd& frame() override { return *app_->m_pMainWnd; }
  HWND frameHandle() { return HandleOf(frame()); }
  ModalAutomation& automation() { return automation_; }
  // A fresh folder; the program starts in its subfolder "start".
  std::string FolderPath() const override { return folder_.path(); }

  // Paints the whole client area at once; the recorder then holds what was
  // drawn.
  void PaintMainWindow() override;
  const PaintRecorder& painted() const override { return recorder_; }
  // A client-area pixel as the window shows it.
  COLORREF ClientPixel(int x, int y);
  CRect ClientRect() override;

  // Chooses the command as the menu bar does; returns once it is handled,
  // with the dialogs that it opens.
  void ChooseMenu(UINT commandId);

  ProgressSeen ChooseStart(const StartStep& step) override;

  std::unique_ptr<CIdentScanApp> app_;

 private:
  vorlane::testing::TempDir folder_;
  std::wstring startFolder_;
  PaintRecorder recorder_;
  ModalAutomation automation_;
};

