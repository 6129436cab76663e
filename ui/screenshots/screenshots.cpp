// vorlane-screenshots DIR: writes PNG pictures of the desktop program's six
// screens, its parameter dialog and its two other dialogs into DIR, driving
// the real windows through one run on a small synthetic example. Uses Qt's
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/qt/modal_automation.h"
#include "platform/qt/qt_access.h"
#include "ui/ident_scan_app.h"
#include "ui/screenshots/screenshot_example.h"

namespace {

using modal_automation::WhenModal;

// Saves a widget as "name.png" in the output folder. A failure is reported and remembered, but
// does not stop later pictures.
class ScreenshotWriter {
 public:
  explicit ScreenshotWriter(QString folder) : folder_(std::move(folder)) {}

  void Save(QWidget* widget, const char* name) {
    const QString path = QDir(folder_).filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
    // grab renders the widget into a pixmap, and save picks PNG from the ".png" suffix.
    if (!widget->grab().save(path)) {
      std::fprintf(stderr, "vorlane-screenshots: cannot write %s\n", path.toLocal8Bit().constData());
      failed_ = true;
    }
  }
  bool failed() const { return failed_; }

 private:
  QString folder_;
  bool failed_ = false;
};

void ClickFileDialogButton(QFileDialog* dialog, QDialogButtonBox::StandardButton which) {
  dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which)->click();
}

// Triggers every action whose text matches. The trigger runs synchronously, so modal handlers have
// to be registered before this call.
void TriggerMenu(QWidget* frame, const QString& text) {
  for (QAction* action : frame->findChild<QMenuBar*>()->actions()) {
    if (action->text() == text) action->trigger();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: vorlane-screenshots DIR\n", stderr);
    return 2;
  }
  // Offscreen is set only when no platform was given, so an explicit QT_QPA_PLATFORM is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString outputFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  // mkpath also creates missing parent folders and succeeds when the folder already exists.
  if (!QDir().mkpath(outputFolder)) {
    std::fprintf(stderr, "vorlane-screenshots: cannot create %s\n", argv[1]);
    return 1;
  }
  // The example folder is removed when main returns.
  QTemporaryDir exampleFolder;
  if (!exampleFolder.isValid() || !WriteScreenshotExample(exampleFolder.path().toStdString())) {
    std::fputs("vorlane-screenshots: cannot write the example\n", stderr);
    return 1;
  }
  ScreenshotWriter shots(outputFolder);

  CIdentScanApp app;
  // Shows the main window; the message loop runs only at the end, in app.Run.
  app.InitInstance();
  QWidget* frame = WidgetOf(*app.m_pMainWnd);
  shots.Save(frame, "screen-0-start");

  TriggerMenu(frame, QStringLiteral("Info"));
  shots.Save(frame, "screen-4-info");

  // The first Start opens the file dialog, which gets the example list's full path; then the
  // parameter dialog named "dialog103" opens.
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    shots.Save(frame, "screen-1-select-list");
    shots.Save(dialog, "dialog-open-list");
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(QDir(exampleFolder.path()).filePath(QString::fromUtf8(kScreenshotListName)));
    ClickFileDialogButton(dialog, QDialogButtonBox::Open);
  });
  WhenModal<QDialog>(
      [&](QDialog* dialog) {
        shots.Save(frame, "screen-5-parameters");
        // The first line edit gets the code "eddf"; the tolerance keeps its preset value.
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("eddf"));
        shots.Save(dialog, "dialog-parameters");
        dialog->findChild<QPushButton*>()->click();
      },
      QStringLiteral("dialog103"));
  TriggerMenu(frame, QStringLiteral("Start"));
  // The frame is saved again after Start has returned from its dialogs.
  shots.Save(frame, "screen-2-result");

  // The second Start is cancelled in the file dialog, which leads to the list-missing screen.
  WhenModal<QFileDialog>(
      [](QFileDialog* dialog) { ClickFileDialogButton(dialog, QDialogButtonBox::Cancel); });
  TriggerMenu(frame, QStringLiteral("Start"));
  shots.Save(frame, "screen-3-list-missing");

  // Registered before Close, because the question box is modal.
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    shots.Save(box, "dialog-close");
    box->button(QMessageBox::Ok)->click();
  });
  TriggerMenu(frame, QStringLiteral("Close"));
  // The loop runs until the program ends; a failed picture turns the tool's exit code to 1.
  const int exitCode = app.Run();
  return shots.failed() ? 1 : exitCode;
}
