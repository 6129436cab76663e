// Runs through the menu, the file dialog and the parameter dialog on Qt's
// widgets: every row of the whole runs, the parameter dialog as it opens,
// and a list name in a folder that does not exist.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "desktop_fixture.h"
#include "platform/qt/modal_automation.h"
#include "platform/qt/qt_access.h"
#include "run/run_context.h"
#include "tests/ui/whole_runs.h"
#include "ui/widget_text.h"

namespace {

using modal_automation::WhenModal;

// Each instance of this fixture gets one RunCase row as its parameter.
class WholeRun : public DesktopProgram, public ::testing::WithParamInterface<RunCase> {};

TEST_P(WholeRun, LeavesTheResultFilesAndTheScreenOfItsRow) { PlayWholeRun(*this, GetParam()); }

// Creates one test for each row that WholeRuns() returns, named by RunCaseName.
INSTANTIATE_TEST_SUITE_P(EveryRow, WholeRun, ::testing::ValuesIn(WholeRuns()), RunCaseName);

TEST_F(DesktopProgram, TheParameterDialogOpensAsLaidOut) {
  WriteFile(folder() / "list.txt", "a.bgl");
  // The file dialog is to get the path of a list with one entry, so Start goes on to the parameter
  // dialog.
  WhenFileDialogOpens((folder() / "list.txt").string());
  // Registered before TriggerMenu at the end: the dialog is modal, so the check has to run while
  // it is open.
  WhenModal<QDialog>(
      [&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vorlane - Parameter"));
        const QList<QLineEdit*> boxes = dialog->findChildren<QLineEdit*>();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(QApplication::focusWidget(), boxes[0]);
        EXPECT_EQ(boxes[0]->text(), QString());
        EXPECT_EQ(boxes[1]->text(), QStringLiteral("1"));
        for (const QLabel* label : dialog->findChildren<QLabel*>()) EXPECT_TRUE(label->wordWrap());
        // Centred over the main window.
        const QPoint offset = dialog->frameGeometry().center() - WidgetOf(frame())->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2);
        // The list holds the one line "a.bgl", so the count is 1 as soon as the dialog opens,
        // before any scan.
        EXPECT_EQ(vorlane::CurrentRun().fileCount, 1);
        // Escape closes the dialog, and then TriggerMenu returns.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      },
      kParameterDialogName);
  TriggerMenu("Start");
}

TEST_F(DesktopProgram, AListNameInAFolderThatDoesNotExistIsNotAccepted) {
  bool stayedOpen = false;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(QString::fromStdString((folder() / "no such folder" / "list.txt").string()));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Open)->click();
    // Read right after the click: a name in a folder that does not exist leaves the dialog open.
    stayedOpen = dialog->isVisible();
    buttons->button(QDialogButtonBox::Cancel)->click();
  });
  TriggerMenu("Start");
  EXPECT_TRUE(stayedOpen);
  // Cancelling leaves the working directory where SetUp put it.
  EXPECT_EQ(std::filesystem::current_path(), folder() / "start");
  EXPECT_EQ(vorlane::CurrentRun().screenState, vorlane::ScreenState::ListMissingScreen);
}

// Characters that CP1252 has become single bytes: "ä" becomes E4 and "€" becomes 80. Any other
// character becomes one "?", whether it takes two UTF-8 bytes or four.
TEST(WidgetText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(WidgetTextToCp1252(CString("EDDF")), "EDDF");
  EXPECT_EQ(WidgetTextToCp1252(CString("\xC3\xA4\xE2\x82\xAC")), "\xE4\x80");  // "ä€"
  EXPECT_EQ(WidgetTextToCp1252(CString("a\xD0\x96" "b\xF0\x9F\x9B\xAB")), "a?b?");  // "aЖb🛫"
}

}  // namespace
