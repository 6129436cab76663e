// Ending the program: the "Close" question and the title bar's close button.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "desktop_fixture.h"
#include "platform/qt/modal_automation.h"
#include "platform/qt/qt_access.h"
#include "run/run_context.h"

namespace {

using modal_automation::WhenModal;

TEST_F(DesktopProgram, CancelOnTheCloseQuestionChangesNothing) {
  // The Info screen is shown first so that, after Cancel, its state can be seen unchanged.
  TriggerMenu("Info");
  bool asked = false;
  // The answer is set up before the command, because the question opens modally inside TriggerMenu
  // and the handler runs while it waits.
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    EXPECT_EQ(box->text(), QStringLiteral("Programm beenden?"));
    EXPECT_EQ(box->windowTitle(), QString());
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
    EXPECT_EQ(box->parentWidget(), WidgetOf(frame()));
    asked = true;
    box->button(QMessageBox::Cancel)->click();
  });
  TriggerMenu("Close");
  // Deferred deletions are carried out now, so a window scheduled to go would be gone before the
  // checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_TRUE(asked);
  ASSERT_NE(app_->m_pMainWnd, nullptr);
  EXPECT_TRUE(WidgetOf(frame())->isVisible());
  EXPECT_EQ(vorlane::CurrentRun().screenState, vorlane::ScreenState::InfoScreen);
}

TEST_F(DesktopProgram, OkOnTheCloseQuestionEndsTheProgramWithExitCodeZero) {
  // The command is queued until Run starts the event loop, and Run's return value is the exit
  // code.
  QTimer::singleShot(0, [this] {
    WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    TriggerMenu("Close");
  });
  EXPECT_EQ(app_->Run(), 0);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
}

TEST_F(DesktopProgram, TheCloseButtonEndsTheProgramWithoutAsking) {
  QWidget* window = WidgetOf(frame());
  // Closing the widget plays the part of the title bar's close button.
  QTimer::singleShot(0, [window] { window->close(); });
  // A question would stop here: nothing answers it.
  EXPECT_EQ(app_->Run(), 0);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
}

}  // namespace
