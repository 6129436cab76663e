/*
 * Builds a modal dialog on Qt from a dialog template. DoModal makes a QDialog host sized in dialog
 * units of the template's font, creates a widget for each control, and files every control whose
 * id is not IDC_STATIC under its id in the window's NativeWindow, where the text accessors look
 * them up. Button clicks and the host's reject reach the CDialog as WM_COMMAND through
 * ForwardMessage. EndDialog calls done, which makes exec in DoModal return that result.
 */
#include "platform/dialog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "platform/qt/dialog_units.h"
#include "platform/qt/native_font.h"
#include "platform/qt/native_window.h"
#include "platform/qt/widget_link.h"
#include "platform/resources.h"

namespace {

// The dialog widget: Esc and the close box arrive as the Cancel command.
class DialogHost : public QDialog {
 public:
  explicit DialogHost(QWidget* owner) : QDialog(owner) {}

  // QDialog calls reject for Esc and the close box. Sending it as IDCANCEL lets OnCancel decide
  // whether the dialog ends.
  void reject() override { ForwardMessage(this, WM_COMMAND, IDCANCEL); }
};

QWidget* CreateControl(const ControlTemplate& control, DialogHost* host) {
  const QString text = QString::fromUtf8(control.text);
  switch (control.kind) {
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(text, host);
      edit->setFrame(control.style & WS_BORDER);
      return edit;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(text, host);
      // A default button is the one that Enter presses in a QDialog.
      button->setDefault(control.style & BS_DEFPUSHBUTTON);
      const int id = control.id;
      QObject::connect(button, &QPushButton::clicked, host,
                       [host, id] { ForwardMessage(host, WM_COMMAND, static_cast<UINT>(id)); });
      return button;
    }
    case ControlKind::Static: {
      auto* label = new QLabel(text, host);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(true);
      return label;
    }
  }
  return nullptr;
}

// Dialog fonts are given in whole points: the pixel height is rounded.
int PointsToPixels(int points, const QWidget* widget) {
  // Adding half of 72 rounds to the nearest pixel: 8 points at 96 dpi gives (768 + 36) / 72 = 11.
  return (points * widget->logicalDpiY() + 36) / 72;
}

// Null for an id that the dialog lacks.
QWidget* ControlOf(const CWnd& dialog, int id) {
  const auto& controls = dialog.native().controls;
  const auto found = controls.find(id);
  return found == controls.end() ? nullptr : found->second.data();
}

}  // namespace

INT_PTR CDialog::DoModal() {
  const DialogTemplate& dialog = FindDialogTemplate(templateId_);
  auto* host = new DialogHost(parent_ ? parent_->native().widget.data() : nullptr);
  // CustomizeWindowHint drops Qt's default buttons, so without WS_SYSMENU the title bar has no
  // close box.
  host->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       ((dialog.style & WS_SYSMENU) ? Qt::WindowCloseButtonHint : Qt::WindowFlags()));
  host->setObjectName(QStringLiteral("dialog%1").arg(templateId_));
  host->setWindowTitle(QString::fromUtf8(dialog.caption));
  // The font must be set before DialogUnits reads its metrics, and before the controls are made so
  // that they inherit it.
  host->setFont(MatchFace(dialog.fontFace, PointsToPixels(dialog.fontPoints, host)));
  const DialogUnits units(host->font());
  host->setFixedSize(units.ToPixelsX(dialog.cx), units.ToPixelsY(dialog.cy));

  // Attached before the controls are filed and before OnInitDialog, so native() is filled in when
  // OnInitDialog sets texts.
  AttachWidgets(*this, host, host);
  NativeWindow& native = this->native();
  for (const ControlTemplate& control : dialog.controls) {
    QWidget* widget = CreateControl(control, host);
    widget->setGeometry(units.ToPixelsX(control.x), units.ToPixelsY(control.y),
                        units.ToPixelsX(control.cx), units.ToPixelsY(control.cy));
    widget->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
    if (!native.firstTabStop && (control.style & WS_TABSTOP)) native.firstTabStop = widget;
    // Several static controls may share IDC_STATIC, so they are left out of the map.
    if (control.id != IDC_STATIC) native.controls[control.id] = widget;
  }

  if (OnInitDialog() && native.firstTabStop) native.firstTabStop->setFocus();
  const int result = host->exec();
  // Deleting the host also deletes its child controls, and the QPointers in the map then read
  // null.
  delete DetachWidgets(*this);
  return result;
}

void CDialog::EndDialog(int result) {
  // Does nothing while no QDialog is attached, since qobject_cast of null is null.
  if (auto* host = qobject_cast<QDialog*>(native().widget)) host->done(result);
}

void CDialog::SetDlgItemText(int id, const CString& text) {
  const QString qtext = QString::fromStdString(text.str());
  QWidget* control = ControlOf(*this, id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(qtext);
  } else if (auto* button = qobject_cast<QPushButton*>(control)) {
    button->setText(qtext);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(qtext);
  }
}

CString CDialog::GetDlgItemText(int id, int bufferSize) const {
  QString text;
  QWidget* control = ControlOf(*this, id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    text = edit->text();
  } else if (auto* button = qobject_cast<QPushButton*>(control)) {
    text = button->text();
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    text = label->text();
  }
  // Characters, not UTF-16 units: a character outside the basic plane
  // counts once.
  qsizetype units = 0;
  // Each kept character takes one UTF-16 unit, or two for a surrogate pair. With bufferSize 3 and
  // "a😀b", units goes 1, then 3, and "a😀" is kept. A bufferSize of 1 or less keeps nothing.
  for (int kept = 0; kept < bufferSize - 1 && units < text.size(); ++kept) {
    units += text[units].isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
  }
  return CString(text.left(units).toStdString());
}
