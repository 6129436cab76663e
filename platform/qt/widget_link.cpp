/*
 * Stores the window pointer in a dynamic property of the widget so the widget's events can find
 * their window; clearing the property makes LinkedWindow null and ForwardMessage silent.
 */
#include "platform/qt/widget_link.h"

#include <QVariant>

#include "platform/wnd.h"

namespace {

constexpr char kWindowProperty[] = "layerWindow";

}  // namespace

void LinkWidget(QWidget* widget, CWnd* window) {
  widget->setProperty(kWindowProperty, QVariant::fromValue(static_cast<void*>(window)));
}

void UnlinkWidget(QWidget* widget) { widget->setProperty(kWindowProperty, QVariant()); }

CWnd* LinkedWindow(const QWidget* widget) {
  return static_cast<CWnd*>(widget->property(kWindowProperty).value<void*>());
}

void ForwardMessage(const QWidget* widget, UINT message, UINT id) {
  if (CWnd* window = LinkedWindow(widget)) window->OnMessage(message, id);
}
