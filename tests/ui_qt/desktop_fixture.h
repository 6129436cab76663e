// A started desktop program for each test, in a fresh folder, on Qt's
// widgets; and the moves of a person at its windows: menu commands, the file
// dialog's name box and buttons, the parameter dialog's keys.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/paint_recorder.h"
#include "tests/ui/desktop_driver.h"
#include "ui/ident_scan_app.h"

class DesktopProgram : public ::testing::Test, public DesktopDriver {
 protected:
  void SetUp() override;
  void TearDown() override;

  CWnd& frame() override { return *app_->m_pMainWnd; }
  const std::filesystem::path& folder() const { return folder_; }
  std::string FolderPath() const override { return folder_.string(); }

  // Paints the whole main window; the recorder holds what was drawn, and
  // ClientPixel reads the picture.
  void PaintMainWindow() override;
  const PaintRecorder& painted() const override { return recorder_; }
  // The colour of a client-area pixel of the last painted picture.
  QColor ClientPixel(int x, int y) const;
  CRect ClientRect() override;

  void TriggerMenu(const char* text);

  // Schedules the answer to the file dialog that the next "Start" opens: the
  // name typed into its name box and "Open" pressed.
  void WhenFileDialogOpens(const std::string& typedName);

  ProgressSeen ChooseStart(const StartStep& step) override;

  static void WriteFile(const std::filesystem::path& path, const std::string& bytes);

  std::unique_ptr<CIdentScanApp> app_;

 private:
  std::filesystem::path folder_;
  std::filesystem::path startFolder_;
  PaintRecorder recorder_;
  QImage image_;
};

// The parameter dialog's widget while it is open.
inline constexpr char kParameterDialogName[] = "dialog103";
