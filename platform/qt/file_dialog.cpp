/*
 * Runs the layer's open-file dialog on Qt's own widget dialog. DoModal sets up a FileDialogHost
 * from the constructor's filter, default extension and initial name, and runs it modally. On
 * acceptance it makes the chosen file's folder the current directory and keeps only the name.
 */
#include "platform/file_dialog.h"

#include <unistd.h>

#include <QFileDialog>
#include <QFileInfo>
#include <memory>

#include "platform/qt/native_window.h"

namespace {

// Accepts nothing whose folder is missing: the program goes on in that
// folder.
class FileDialogHost : public QFileDialog {
 public:
  explicit FileDialogHost(QWidget* owner) : QFileDialog(owner) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && !QFileInfo(QFileInfo(files.first()).absolutePath()).isDir()) return;
    QFileDialog::accept();
  }
};

// "Name|pattern|Name|pattern||" as Qt's "Name (pattern)" filters.
QStringList NameFilters(const CString& filter) {
  const QStringList parts = QString::fromStdString(filter.str()).split(QLatin1Char('|'));
  QStringList filters;
  // Stops at the first empty name, which is the closing "||". "Text (*.txt)|*.txt||" gives the
  // single filter "Text (*.txt)", because the name already ends with "(*.txt)".
  for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
    const QString pattern = QStringLiteral("(") + parts[i + 1] + QStringLiteral(")");
    filters << (parts[i].endsWith(pattern) ? parts[i] : parts[i] + QLatin1Char(' ') + pattern);
  }
  return filters;
}

}  // namespace

INT_PTR CFileDialog::DoModal() {
  auto host = std::make_unique<FileDialogHost>(parent_ ? parent_->native().widget.data() : nullptr);
  host->setOption(QFileDialog::DontUseNativeDialog);
  // AnyFile allows a name that does not exist yet.
  host->setFileMode(QFileDialog::AnyFile);
  host->setAcceptMode(QFileDialog::AcceptOpen);
  const QStringList filters = NameFilters(filter_);
  if (!filters.isEmpty()) host->setNameFilters(filters);
  if (!defaultExtension_.IsEmpty()) host->setDefaultSuffix(QString::fromStdString(defaultExtension_.str()));
  if (!initialFileName_.IsEmpty()) host->selectFile(QString::fromStdString(initialFileName_.str()));
  AttachWidgets(*this, host.get(), host.get());
  const int result = host->exec();
  DetachWidgets(*this);
  if (result != QDialog::Accepted || host->selectedFiles().isEmpty()) return IDCANCEL;

  const QFileInfo chosen(host->selectedFiles().first());
  // When chdir fails the result is IDCANCEL and fileName_ keeps its earlier value.
  if (::chdir(QFile::encodeName(chosen.absolutePath()).constData()) != 0) return IDCANCEL;
  fileName_ = CString(chosen.fileName().toStdString());
  return IDOK;
}
