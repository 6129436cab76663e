/*
 * Implements the window base on Qt. Each window holds a NativeWindow with an outer widget and a
 * client widget, which AttachWidgets fills and links back to the window and DetachWidgets unlinks
 * and clears. Painting, client size and the default font go through the client widget; showing,
 * destroying and message boxes go through the outer one. DestroyWindow detaches first, so no
 * forwarded message reaches the window afterwards, and only then tells the application object.
 */
#include "platform/wnd.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "platform/qt/native_font.h"
#include "platform/qt/native_window.h"
#include "platform/qt/qt_access.h"
#include "platform/qt/widget_link.h"
#include "platform/win_app.h"

CWnd::CWnd() : native_(std::make_unique<NativeWindow>()) {}

// Deletes the widget at once; after DestroyWindow the detach yields null, so nothing is deleted
// twice.
CWnd::~CWnd() { delete DetachWidgets(*this); }

bool CWnd::OnMessage(UINT, UINT) { return false; }

void CWnd::Invalidate(BOOL) {
  // The client area paints its whole background itself, so erasing has
  // nothing to add.
  if (native_->client) native_->client->update();
}

void CWnd::UpdateWindow() {
  if (native_->client) native_->client->repaint();
}

void CWnd::GetClientRect(CRect* rect) const {
  const QWidget* client = native_->client;
  *rect = client ? CRect(0, 0, client->width(), client->height()) : CRect();
}

BOOL CWnd::ShowWindow(int showCommand) {
  QWidget* widget = native_->widget;
  if (!widget) return FALSE;
  const bool wasVisible = widget->isVisible();
  if (showCommand == SW_SHOWNORMAL) widget->showNormal();
  // Returns the visibility before the call; a command other than SW_SHOWNORMAL leaves the widget
  // as it is.
  return wasVisible ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
  QWidget* widget = DetachWidgets(*this);
  if (!widget) return FALSE;
  widget->hide();
  // The widget may be inside one of its own event handlers right now.
  widget->deleteLater();
  if (CWinApp* app = AfxGetApp()) app->OnWindowDestroyed(this);
  PostNcDestroy();
  return TRUE;
}

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption.str()),
                  QString::fromStdString(text.str()), QMessageBox::NoButton, native_->widget);
  if (type == MB_OKCANCEL) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

CFont* CWnd::DefaultFont() {
  // Made once, from the client widget's font, or from Qt's default font before a client exists,
  // and kept for the window's life.
  if (!defaultFont_) defaultFont_ = WrapQFont(native_->client ? native_->client->font() : QFont());
  return defaultFont_.get();
}

int CWnd::GetSystemMetrics(int index) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 0;
  switch (index) {
    case SM_CXSCREEN:
      return screen->geometry().width();
    case SM_CYSCREEN:
      return screen->geometry().height();
    default:
      return 0;
  }
}

void AttachWidgets(CWnd& window, QWidget* widget, QWidget* client) {
  NativeWindow& native = window.native();
  native.widget = widget;
  native.client = client;
  LinkWidget(widget, &window);
  // A control that uses one widget for both roles is linked once.
  if (client != widget) LinkWidget(client, &window);
}

QWidget* DetachWidgets(CWnd& window) {
  NativeWindow& native = window.native();
  if (native.client) UnlinkWidget(native.client);
  if (native.widget) UnlinkWidget(native.widget);
  QWidget* widget = native.widget;
  // Resets both pointers, so later calls see an uncreated window.
  native = NativeWindow{};
  return widget;
}

QWidget* WidgetOf(const CWnd& window) { return window.native().widget; }

QWidget* ClientWidgetOf(const CWnd& window) { return window.native().client; }
