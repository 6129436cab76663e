// The main window: how it opens, and what the start, info, select-list and
// parameter screens paint.
#include <QFileDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include "desktop_fixture.h"
#include "platform/qt/modal_automation.h"
#include "platform/qt/qt_access.h"
#include "run/run_context.h"
#include "tests/ui/expected_screens.h"

namespace {

using modal_automation::WhenModal;

// The same brown that the main window paints under the Info screen.
constexpr COLORREF kInfoBrown = RGB(181, 118, 0);

// Turns the Win32-style colour constants into QColor, so they can be compared with pixels read
// from the Qt window.
QColor ToQColor(COLORREF colour) {
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

TEST_F(DesktopProgram, OpensAtTheTopLeftWithTitleMenuAndIcon) {
  auto* window = qobject_cast<QMainWindow*>(WidgetOf(frame()));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Vorlane"));
  EXPECT_EQ(window->frameGeometry(), QRect(0, 0, 800, 600));
  EXPECT_FALSE(window->windowIcon().isNull());

  QStringList commands;
  // Every menu-bar entry must be a direct command; a pop-up submenu fails the check and names the
  // reason.
  for (QAction* action : window->menuBar()->actions()) {
    commands << action->text();
    EXPECT_EQ(action->menu(), nullptr) << "a command, not a pop-up";
  }
  EXPECT_EQ(commands, (QStringList{"Start", "Close", "Info"}));

  // The client area lies below the menu bar, inside a sunken edge.
  const QWidget* client = ClientWidgetOf(frame());
  // The client widget's top edge lies at or below the menu bar's height, and its width is less
  // than the window's because of the edge.
  EXPECT_GE(client->mapTo(window, QPoint(0, 0)).y(), window->menuBar()->height());
  EXPECT_LT(client->width(), window->width());
  // No background is drawn first: every paint covers the whole client area itself, so Qt neither
  // clears nor repaints areas that were already painted.
  EXPECT_TRUE(client->testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_TRUE(client->testAttribute(Qt::WA_StaticContents));
}

TEST_F(DesktopProgram, StartScreenShowsTitleAndDescription) {
  PaintMainWindow();
  const CRect client = ClientRect();
  // StartScreen(client) builds the expected layout from the client size, because the text is
  // placed from the centre of the client area.
  ExpectScreen(frame(), painted(), StartScreen(client), kScreenGrey);
  // A pixel 2 in from the bottom-right corner shows that the grey fill reaches the edge.
  EXPECT_EQ(ClientPixel(client.right - 2, client.bottom - 2), ToQColor(kScreenGrey));
}

TEST_F(DesktopProgram, InfoShowsTheInstructionsOnBrown) {
  TriggerMenu("Info");
  EXPECT_EQ(vorlane::CurrentRun().screenState, vorlane::ScreenState::InfoScreen);
  PaintMainWindow();
  const CRect client = ClientRect();
  // Mirrors the painter's halfWidth − 340 and halfHeight. For example, with client.bottom 540, y
  // is 270: "INFO:" lands at 10, the first line at 70 and the last at 470.
  const int x = client.right / 2 - 340;
  const int y = client.bottom / 2;
  ExpectScreen(
      frame(), painted(),
      {{x, y - 260, "INFO:", FontKind::Big},
       {x, y - 200, "The program <Vorlane.exe> can be run from any directory or subdirectory.",
        FontKind::Small},
       {x, y - 160, "It reads a pre-prepared textfile,which has to be entered into the Dialog Box",
        FontKind::Small},
       {x, y - 120, "displayed after the menu selection <Start>. If such a textfile is found, the",
        FontKind::Small},
       {x, y - 80, "program asks for a 4-letter ICAO code and the tolerated rounding error, and -",
        FontKind::Small},
       {x, y - 40, "after having run - outputs a new textfile named according to the selected",
        FontKind::Small},
       {x, y,
        "ICAO code, which contains - if there are any - the locations of the code within the",
        FontKind::Small},
       {x, y + 40, "parsed files.", FontKind::Small},
       {x, y + 80, "Each line of the pre-prepared textfile has to consist of exactly one path/name",
        FontKind::Small},
       {x, y + 120, "of a file to be parsed. Parsing skips blank lines as well as a line with the",
        FontKind::Small},
       {x, y + 160, "name of a non-existing file.", FontKind::Small},
       {x, y + 200, "Existing files are not modified.", FontKind::Small}},
      kInfoBrown);
  // Two fills are expected: the grey that every paint lays down first, then the brown over it.
  ASSERT_EQ(painted().fills.size(), 2u);
  EXPECT_EQ(painted().fills[0].colour, kScreenGrey);
  EXPECT_EQ(ClientPixel(client.right - 2, client.bottom - 2), ToQColor(kInfoBrown));
  // Brown in both opposite corners shows that the brown covers the whole client area.
  EXPECT_EQ(ClientPixel(2, 2), ToQColor(kInfoBrown));
}

// Choosing Start after Info switches to the select-list state before the file dialog opens, so no
// brown is left behind it.
TEST_F(DesktopProgram, InfoThenStartShowsTheSelectListScreenWhileTheFileDialogIsOpen) {
  TriggerMenu("Info");
  bool checked = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_EQ(vorlane::CurrentRun().screenState, vorlane::ScreenState::SelectListScreen);
    PaintMainWindow();
    ExpectScreen(frame(), painted(), {{50, 50, "Select the List File:", FontKind::Small}}, kScreenGrey);
    EXPECT_EQ(ClientPixel(2, 2), ToQColor(kScreenGrey));
    // The open-file dialog: Qt's own widget, its filter, owned by the window.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"TextFiles (*.txt)"});
    EXPECT_EQ(dialog->parentWidget(), WidgetOf(frame()));
    checked = true;
    // Rejecting ends the dialog so that TriggerMenu returns. The checked flag proves that the
    // handler ran at all.
    dialog->reject();
  });
  TriggerMenu("Start");
  EXPECT_TRUE(checked);
}

// While the parameter dialog is open, the window paints the heading only; the text fields belong
// to the dialog.
TEST_F(DesktopProgram, ParameterScreenShowsOnlyTheHeadingWhileTheDialogIsOpen) {
  WriteFile(folder() / "list.txt", "a.bgl");
  bool checked = false;
  WhenFileDialogOpens((folder() / "list.txt").string());
  WhenModal<QDialog>(
      [&](QDialog* dialog) {
        EXPECT_EQ(vorlane::CurrentRun().screenState, vorlane::ScreenState::ParameterScreen);
        PaintMainWindow();
        ExpectScreen(frame(), painted(), {{50, 50, "Locate ICAO code:", FontKind::Big}}, kScreenGrey);
        checked = true;
        dialog->reject();
      },
      kParameterDialogName);
  TriggerMenu("Start");
  EXPECT_TRUE(checked);
}

}  // namespace
