// The Qt widgets behind the layer's windows, for the programs that look at
// or drive the windows themselves (tests, screenshots) on the Qt back end.
#pragma once

#include <QWidget>

#include "platform/wnd.h"

// The window's widget, null before it is created and once destroyed.
QWidget* WidgetOf(const CWnd& window);
// The widget that the window paints on: its client area.
QWidget* ClientWidgetOf(const CWnd& window);
