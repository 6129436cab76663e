/*
 * Qt back end of the desktop tests. SetUp gives each test a fresh temporary folder, starts the
 * program in its subfolder start, and hooks the paint recorder to the main window; TearDown undoes
 * this in reverse. ChooseStart sets up answers to the modal dialogs before it triggers Start,
 * because those dialogs open and run inside the trigger call.
 */
#include "desktop_fixture.h"

#include <unistd.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <fstream>

#include "platform/qt/modal_automation.h"
#include "platform/qt/qt_access.h"
#include "run/run_context.h"

using modal_automation::WhenModal;

void DesktopProgram::SetUp() {
  startFolder_ = std::filesystem::current_path();
  // mkdtemp replaces the XXXXXX in this writable array with the name of the folder it created.
  char pattern[] = "/tmp/vorlane-ui-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  folder_ = pattern;
  // The program starts elsewhere than in the list's folder.
  std::filesystem::create_directory(folder_ / "start");
  std::filesystem::current_path(folder_ / "start");
  // The run context is reset so that nothing from an earlier test carries over.
  vorlane::CurrentRun() = vorlane::RunContext{};
  app_ = std::make_unique<CIdentScanApp>();
  ASSERT_TRUE(app_->InitInstance());
  frame().SetPaintRecorder(&recorder_);
}

void DesktopProgram::TearDown() {
  if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  app_.reset();
  // The working folder leaves the temporary tree before that tree is deleted.
  std::filesystem::current_path(startFolder_);
  std::filesystem::remove_all(folder_);
}

void DesktopProgram::PaintMainWindow() {
  recorder_.Clear();
  // The recorder is cleared first so that it holds only this painting; grab() paints the client
  // widget, and the picture is kept for ClientPixel.
  image_ = ClientWidgetOf(frame())->grab().toImage();
}

QColor DesktopProgram::ClientPixel(int x, int y) const { return image_.pixelColor(x, y); }

CRect DesktopProgram::ClientRect() {
  CRect rect;
  frame().GetClientRect(&rect);
  return rect;
}

void DesktopProgram::TriggerMenu(const char* text) {
  // Only the menu bar's own actions are searched, by exact text; a missing command fails the test
  // without stopping it.
  for (QAction* action : WidgetOf(frame())->findChild<QMenuBar*>()->actions()) {
    if (action->text() == QString::fromUtf8(text)) {
      action->trigger();
      return;
    }
  }
  ADD_FAILURE() << "no menu command " << text;
}

void DesktopProgram::WhenFileDialogOpens(const std::string& typedName) {
  WhenModal<QFileDialog>([typedName](QFileDialog* dialog) {
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    nameBox->setText(QString::fromStdString(typedName));
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
        ->button(QDialogButtonBox::Open)
        ->click();
  });
}

namespace {

// Records every value that the progress bar paints.
class PaintedValues : public QObject {
 public:
  explicit PaintedValues(std::vector<int>& values) : values_(values) {}

  // Returning false lets the paint go ahead; the value is read at paint time, so repeated paints
  // record repeated values.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (auto* bar = qobject_cast<QProgressBar*>(watched)) values_.push_back(bar->value());
    }
    return false;
  }

 private:
  std::vector<int>& values_;
};

QPushButton* ButtonLabelled(QDialog* dialog, const QString& text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    // The '&' that marks a shortcut letter is removed, so &Cancel matches Cancel; no match gives
    // nullptr.
    if (button->text().remove(QLatin1Char('&')) == text) return button;
  }
  return nullptr;
}

void LeaveDialog(QDialog* dialog, Leave how) {
  switch (how) {
    case Leave::Ok:
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      break;
    case Leave::CancelButton:
      ButtonLabelled(dialog, QStringLiteral("Cancel"))->click();
      break;
    case Leave::EscKey:
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      break;
    case Leave::CloseBox:
      dialog->close();
      break;
  }
}

}  // namespace

ProgressSeen DesktopProgram::ChooseStart(const StartStep& step) {
  ProgressSeen seen;
  PaintedValues recorder(seen.painted);
  if (step.fileDialog == Leave::Ok) {
    WhenFileDialogOpens(step.list);
    // The parameter dialog's name picks it out from the file dialog, which is a QDialog too.
    WhenModal<QDialog>(
        [&](QDialog* dialog) {
          auto* bar = dialog->findChild<QProgressBar*>();
          seen.top = bar->maximum();
          bar->installEventFilter(&recorder);
          // The code goes into the focused code box; Tab moves to the tolerance box, and Ctrl+A
          // selects its text so that the typed tolerance replaces it.
          QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(step.code));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(step.tolerance));
          LeaveDialog(dialog, step.parameterDialog);
        },
        QString::fromUtf8(kParameterDialogName));
  } else {
    // When the file dialog is not left with OK, no parameter dialog opens, and seen keeps top -1
    // with nothing painted.
    WhenModal<QFileDialog>([&step](QFileDialog* dialog) { LeaveDialog(dialog, step.fileDialog); });
  }
  TriggerMenu("Start");
  return seen;
}

void DesktopProgram::WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // Binary mode writes the bytes exactly as given, \r\n included.
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  ASSERT_TRUE(file.good()) << path;
}
