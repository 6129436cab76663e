// What a window of the Qt back end stands on: its top-level widget, the
// widget that it paints on, and for a dialog its controls.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>

#include "platform/wnd.h"

struct NativeWindow {
  QPointer<QWidget> widget;
  QPointer<QWidget> client;  // the widget or one of its descendants
  std::map<int, QPointer<QWidget>> controls;  // a dialog's controls by id
  QPointer<QWidget> firstTabStop;
};

// Gives the window its widgets and links their events to it; the window
// owns the widget from then on.
void AttachWidgets(CWnd& window, QWidget* widget, QWidget* client);
// Cuts the links to the widgets and hands the top-level one back to the
// caller.
QWidget* DetachWidgets(CWnd& window);
